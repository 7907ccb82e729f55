/*
 * Encodes an image to PNG bytes in memory, then hands them to the file writer in one piece, so
 * nothing is written when encoding yields no bytes.
 */
#include "engine/render/png_writer.h"

#include <stb_image_write.h>

#include "engine/core/file_io.h"

namespace engine {

std::vector<uint8_t> EncodePng(const RgbaImage& image) {
    std::vector<uint8_t> out;
    // The encoder reads height rows of width * 4 bytes, so a buffer of another size is refused
    // before it is read.
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return out;
    }
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            const auto* p = static_cast<const uint8_t*>(data);
            bytes->insert(bytes->end(), p, p + size);
        },
        &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return out;
}

Status WritePng(const RgbaImage& image, const std::string& path) {
    const std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty())
        return Status::Failed("cannot write " + path + ": the image is empty");
    return WriteFileBytes(path, bytes);
}

}  // namespace engine
