// The reference layer links no engine, so whoever calls it says where its few log lines go.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace Tav {

using ReferenceErrorLog = std::function<void(const std::string& message)>;

inline void LogToStandardError(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace Tav
