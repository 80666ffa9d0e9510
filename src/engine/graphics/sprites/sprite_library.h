// Loads sprites and textures, and packs the sprites into shared pages. A place on a page is never given back,
// so a sprite that was loaded once is kept until the engine stops.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprites/bitmap.h"

namespace Tav {

class SpriteLibrary : public EngineModule {
public:
    SpriteLibrary();

private:
    /// A row of cells of about the same height.
    struct Shelf {
        Ptr<Texture2D> page;
        RectInt free;
    };

    Ptr<Sprite> Pack(Bitmap bitmap);
    Shelf& ShelfFor(int width, int height);

    std::vector<Shelf> shelves_;
    std::vector<Ptr<Sprite>> sprites_;
};

}  // namespace Tav
