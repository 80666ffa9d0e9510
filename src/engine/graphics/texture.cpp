/*
 * Keeps pictures in main memory or on the device and gives the drawing code an up-to-date device
 * copy. A `Texture2D` owns its bytes: writes go there and widen one changed rectangle, and
 * `Resident` creates the device copy if there is none, then uploads that rectangle and the smaller
 * levels made from it. A `RenderTexture` holds just a descriptor, and `Create` makes and clears
 * the memory when first needed. Both share `device_`; resetting it makes the next `Resident` start
 * anew.
 */
#include "engine/graphics/texture.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/graphics/graphics_system.h"
#include "engine/graphics/sprites/bitmap.h"
#include "engine/system/screen.h"

namespace Tav {
namespace {

// At this limit a square texture has 2^28 pixels, so products such as `width_ * height_` still fit
// an int.
constexpr int kMaxSize = 16384;
constexpr int kMaxMipLevels = 4;

size_t BytesPerPixel(TextureFormat format) {
    if (format == TextureFormat::R8) return 1;
    return format == TextureFormat::RGBA32F ? sizeof(Color) : sizeof(Color32);
}

RectInt Spanning(int left, int bottom, int right, int top) {
    return {left, bottom, right - left, top - bottom};
}

// Indexes the bytes as Color32, so the texture must be RGBA8, and the area must lie inside it and
// not be empty.
Bitmap CopyArea(const Texture2D& texture, RectInt area) {
    Bitmap bitmap(area.width, area.height);
    for (int y = 0; y < area.height; ++y) {
        const size_t first = static_cast<size_t>(area.y + y) * texture.width() + area.x;
        std::memcpy(&bitmap.at(0, y), &texture.bytes()[first * sizeof(Color32)],
                    area.width * sizeof(Color32));
    }
    return bitmap;
}

bool CanCreate(const RenderTextureDescriptor& descriptor, const GraphicsCapabilities& capabilities) {
    const auto [least, most] = std::minmax(descriptor.width, descriptor.height);
    if (least < 1 || most > capabilities.maxTextureSize) return false;
    if (descriptor.isCube && (least != most || descriptor.format == TextureFormat::Depth)) return false;
    if (!Graphics::SupportsRenderTextureFormat(descriptor.format)) return false;
    return !capabilities.allowRenderTexture || capabilities.allowRenderTexture(descriptor);
}

}  // namespace

Texture::Texture() = default;
Texture::~Texture() = default;

// A wish for mip maps is dropped without an error for formats other than RGBA8; the smaller levels
// are built through `CopyArea`, which reads no other.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipMaps)
    : format_(format), mipMaps_(mipMaps && format == TextureFormat::RGBA8) {
    if (format == TextureFormat::Depth) throw ArgumentException("Only a render texture can hold depth");
    Resize(width, height);
}

const Ptr<Texture2D>& Texture2D::white() {
    return GraphicsSystem::Get().white;
}

const Ptr<Texture2D>& Texture2D::black() {
    return GraphicsSystem::Get().black;
}

Ptr<Texture2D> Texture2D::Decode(std::string_view bytes, bool mipMaps) {
    return MakeTexture(Bitmap::Decode(bytes), mipMaps);
}

void Texture2D::Resize(int width, int height) {
    if (std::min(width, height) < 1 || std::max(width, height) > kMaxSize) {
        throw ArgumentOutOfRangeException("A texture cannot have that size");
    }
    width_ = width;
    height_ = height;
    bytes_.assign(BytesPerPixel(format_) * width * height, 0);
    // The device copy has the old size. Dropping it makes `Resident` create another and send the
    // whole picture.
    device_.reset();
}

// A byte offset, not a pixel index: in an RGBA8 texture 4 pixels wide, (1, 2) gives (2 * 4 + 1) *
// 4 = 36. `GetPixel` and `SetPixel` rely on its throwing outside the texture.
size_t Texture2D::OffsetOf(int x, int y) const {
    if (x < 0 || x >= width_) ThrowIndexOutOfRange(x, width_);
    if (y < 0 || y >= height_) ThrowIndexOutOfRange(y, height_);
    return (static_cast<size_t>(y) * width_ + x) * BytesPerPixel(format_);
}

Color Texture2D::GetPixel(int x, int y) const {
    const uint8_t* pixel = &bytes_[OffsetOf(x, y)];
    if (format_ == TextureFormat::R8) return Color32(pixel[0], 0, 0);
    if (format_ == TextureFormat::RGBA8) return Color32(pixel[0], pixel[1], pixel[2], pixel[3]);
    Color color;
    std::memcpy(&color, pixel, sizeof color);
    return color;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    const Color32 packed = color;
    const void* source = format_ == TextureFormat::RGBA32F ? static_cast<const void*>(&color) : &packed;
    // Of an R8 pixel just the first byte of `packed`, the red one, is copied. `OffsetOf` throws
    // before anything is written.
    std::memcpy(&bytes_[OffsetOf(x, y)], source, BytesPerPixel(format_));
    MarkChanged({x, y, 1, 1});
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> pixels;
    for (int i = 0; i < width_ * height_; ++i) pixels.push_back(GetPixel(i % width_, i / width_));
    return pixels;
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
    if (std::ssize(pixels) != width_ * height_) throw ArgumentException("The pixels do not fit the texture");
    for (int i = 0; i < width_ * height_; ++i) SetPixel(i % width_, i / width_, pixels[i]);
}

void Texture2D::SetBytes(RectInt area, std::span<const uint8_t> bytes) {
    // Leaves before `OffsetOf`, which would throw for an empty area at the far edge, and before
    // `MarkChanged`, which takes a width of 0 for no change.
    if (area.width == 0 || area.height == 0) return;
    const size_t rowBytes = BytesPerPixel(format_) * area.width;
    // Compares the sizes with the room left beside `area.x` and `area.y`, because adding them up
    // could overflow.
    if (std::min({area.x, area.y, area.width, area.height}) < 0 || area.width > width_ - area.x ||
        area.height > height_ - area.y || bytes.size() != rowBytes * area.height) {
        throw ArgumentException("The pixels do not fit the texture");
    }
    for (int y = 0; y < area.height; ++y) {
        std::memcpy(&bytes_[OffsetOf(area.x, area.y + y)], &bytes[rowBytes * y], rowBytes);
    }
    MarkChanged(area);
}

// One rectangle around the old and new changes: single pixels at (0, 0) and (9, 9) make it 10 by
// 10, and the pixels between are sent too.
void Texture2D::MarkChanged(RectInt area) {
    const RectInt old = changed_.width > 0 ? changed_ : area;
    changed_ = Spanning(std::min(old.x, area.x), std::min(old.y, area.y),
                        std::max(old.x + old.width, area.x + area.width),
                        std::max(old.y + old.height, area.y + area.height));
}

std::string Texture2D::EncodeToPng() const {
    if (format_ != TextureFormat::RGBA8) throw NotSupportedException("Only RGBA8 textures can be encoded");
    return CopyArea(*this, {0, 0, width_, height_}).EncodeToPng();
}

DeviceTexture* Texture2D::Resident() {
    if (!device_ || !device_->isAlive()) {
        GraphicsDevice& device = GraphicsSystem::Get().device();
        if (std::max(width_, height_) > device.capabilities.maxTextureSize) return nullptr;
        // Counts the levels until the shorter side is 1: 256 by 4 gives bit_width(4) = 3, while 64
        // by 16 gives 5 and is cut to 4.
        const int possibleLevels = std::bit_width(static_cast<unsigned>(std::min(width_, height_)));
        device_ = device.CreateTexture(
            {{width_, height_, format_}, false, mipMaps_ ? std::min(possibleLevels, kMaxMipLevels) : 1});
        // A new device texture holds none of the pixels yet, so earlier partial changes give way
        // to the whole picture.
        changed_ = {0, 0, width_, height_};
    }
    if (device_ && changed_.width > 0) Upload(std::exchange(changed_, {}));
    return device_.get();
}

void Texture2D::Upload(RectInt area) {
    GraphicsDevice& device = GraphicsSystem::Get().device();
    device.UploadTexture(*device_, 0, area, &bytes_[OffsetOf(area.x, area.y)], width_);
    const int levels = device_->layout.levels;
    if (levels == 1 || !Engine::Current().hasGraphicsContext()) return;

    // Whole pixels of the smallest level, and with them whole pixels of every level.
    const int block = 1 << (levels - 1);
    // A start in the last, incomplete block moves back to the whole block before it. With a size
    // of 20 and blocks of 8, a change from 17 to 18 becomes 8 to 20. `size - block` is not
    // negative, since `Resident` takes the level count from the shorter side.
    const auto start = [&](int edge, int size) { return std::min(edge, size - block) / block * block; };
    const auto end = [&](int edge, int size) { return std::min((edge + block - 1) / block * block, size); };
    area = Spanning(start(area.x, width_), start(area.y, height_), end(area.x + area.width, width_),
                    end(area.y + area.height, height_));
    Bitmap reduced = CopyArea(*this, area);
    for (int level = 1; level < levels; ++level) {
        reduced = reduced.Halved();
        const RectInt place{area.x >> level, area.y >> level, reduced.width, reduced.height};
        device.UploadTexture(*device_, level, place, reduced.pixels.data(), reduced.width);
    }
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : descriptor_(descriptor) {}

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format)
    : descriptor_{width, height, format, depthBits} {}

void RenderTexture::SetDescriptor(const RenderTextureDescriptor& descriptor) {
    if (std::exchange(descriptor_, descriptor) != descriptor) Release();
}

bool RenderTexture::Create() {
    if (IsCreated()) return true;
    GraphicsDevice& device = GraphicsSystem::Get().device();
    if (!CanCreate(descriptor_, device.capabilities)) return false;
    TextureLayout layout{descriptor_, true};
    layout.samples = layout.isCube ? 0 : std::min(layout.samples, device.capabilities.maxSamples);
    device_ = device.CreateTexture(layout);
    if (!device_) return false;

    DeviceTarget target{device_->hasColor() ? device_.get() : nullptr,
                        device_->hasDepth() ? device_.get() : nullptr};
    for (; target.cubeFace < (layout.isCube ? 6 : 1); ++target.cubeFace) {
        device.Clear(target, {0, 0, width(), height()}, Color::clear, true);
    }
    return true;
}

// The object can outlast its device memory, so the pointer alone is not enough. `Create` then
// makes new, cleared memory.
bool RenderTexture::IsCreated() const {
    return device_ && device_->isAlive();
}

void RenderTexture::Release() {
    device_.reset();
}

DeviceTexture* RenderTexture::Resident() {
    return Create() ? device_.get() : nullptr;
}

Ptr<Texture2D> RenderTexture::ReadPixels() {
    // Depth and cube textures are turned down before `Create` runs. One that was not created yet
    // is created here and reads as transparent black.
    if (format() == TextureFormat::Depth || descriptor_.isCube || !Create()) {
        throw InvalidOperationException("The render texture has no picture to read");
    }
    const auto picture = Make<Texture2D>(width(), height());
    std::vector<uint8_t> bytes(picture->bytes().size());
    GraphicsSystem::Get().device().ReadPixels(*device_, bytes);
    picture->SetBytes({0, 0, width(), height()}, bytes);
    return picture;
}

// The colour texture alone decides: a target with just a depth texture has the screen's size.
int RenderTarget::width() const {
    return color ? color->width() : Screen::width();
}

int RenderTarget::height() const {
    return color ? color->height() : Screen::height();
}

}  // namespace Tav
