/*
 * Implements the device that draws nothing: its resources are bare objects, and those textures
 * that are targets are counted in the life they share with the device.
 */
#include "engine/graphics/device/device.h"

namespace Tav {

DeviceTexture::DeviceTexture(const Ptr<DeviceLife>& life, const TextureLayout& layout)
    : DeviceResource(life), layout(layout) {
    if (layout.isTarget) ++life->renderTextures;
}

DeviceTexture::~DeviceTexture() {
    const Ptr<DeviceLife> life = life_.lock();
    // A texture may outlive its device; the lock then fails and there is no count left to lower.
    if (life && layout.isTarget) --life->renderTextures;
}

GraphicsDevice::GraphicsDevice() {
    capabilities.api = "Null";
    capabilities.driver = "Null Device";
}

std::unique_ptr<DeviceTexture> GraphicsDevice::CreateTexture(const TextureLayout& layout) {
    return std::make_unique<DeviceTexture>(life_, layout);
}

std::unique_ptr<DeviceMesh> GraphicsDevice::CreateMesh() {
    return std::make_unique<DeviceMesh>(life_);
}

std::unique_ptr<DeviceProgram> GraphicsDevice::Compile(const std::string&, const std::string&) {
    return std::make_unique<DeviceProgram>(life_);
}

}  // namespace Tav
