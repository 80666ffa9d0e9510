// Makes the shell's view models, views, settings and scene components known to reflection.
#pragma once

namespace Tav {
class TypeRegistry;
}

namespace Tav::Kel {

void RegisterShellTypes(TypeRegistry& types);

}  // namespace Tav::Kel
