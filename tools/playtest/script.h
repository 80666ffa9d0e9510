// The language of playthroughs, one command a line. It is told in docs/playtest.md.
#pragma once

#include <istream>
#include <ostream>

namespace Tav::Kel {

class Playtester;

/// A `PlaytestFailure` names the line that failed.
void RunScript(Playtester& player, std::istream& script, std::ostream& out);

}  // namespace Tav::Kel
