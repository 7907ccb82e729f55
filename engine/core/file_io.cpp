#include "engine/core/file_io.h"

#include <fstream>

#include "engine/core/log.h"

namespace engine {

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        LogWarning("cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
