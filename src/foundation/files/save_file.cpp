#include "foundation/files/save_file.h"

namespace Tav {

SaveFileStream SaveFile::Create(const std::filesystem::path& path) {
    return SaveFileStream(path);
}

SaveFileTextWriter SaveFile::CreateText(const std::filesystem::path& path) {
    return SaveFileTextWriter(path);
}

void SaveFile::WriteAllText(const std::filesystem::path& path, std::string_view contents) {
    SaveFileTextWriter writer = CreateText(path);
    writer.Write(contents);
    writer.Close();
}

}  // namespace Tav
