/*
 * Opens font files with FreeType for the outlines and HarfBuzz for the shaping, and turns text
 * into placed glyphs and glyphs into coverage bitmaps. `Shape` cuts the text into runs by the
 * first face that has each character and measures in ems. The glyph ids carry the index of their
 * face, by which `Rasterize` finds the outline again, so an id belongs to the font that made it.
 * Both methods are const but write to the shared shaping buffer, glyph slots and stroker, so a
 * font serves one call at a time.
 */
#include "engine/canvas/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "runtime/base/exceptions.h"

namespace Tav {
namespace {

constexpr float kDefaultWeight = 0.022f;
constexpr float kBoldExtraWeight = 0.02f;
constexpr float kSubpixels = 64;  ///< FreeType measures in 64ths of a pixel.

// Makes a C release function part of the pointer's type, so that no function pointer has to be
// stored or passed along.
template <auto Release>
struct ReleaseWith {
    void operator()(auto* resource) const { Release(resource); }
};
template <class T, auto Release>
using Owned = std::unique_ptr<T, ReleaseWith<Release>>;

struct Face {
    Owned<FT_FaceRec_, FT_Done_Face> outlines;
    Owned<hb_font_t, hb_font_destroy> shaper;
    float unitsPerEm = 1;

    // FreeType returns index 0 for a character that the face lacks.
    bool Has(char32_t character) const { return FT_Get_Char_Index(outlines.get(), character) != 0; }
};

Face OpenFace(FT_Library library, const std::string& file) {
    Face face;
    FT_Face outlines = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &outlines) != 0) {
        throw InvalidOperationException("Cannot read the font " + file);
    }
    // Owned before the next check, so that a throw from there on releases the face.
    face.outlines.reset(outlines);
    if (!FT_IS_SCALABLE(outlines)) {
        throw InvalidOperationException("The font " + file + " is not scalable");
    }
    const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(file.c_str()));
    const Owned<hb_face_t, hb_face_destroy> tables(hb_face_create(blob.get(), 0));
    // HarfBuzz counts references: the font keeps the tables and these keep the blob, so both
    // locals may let go. A new font is scaled to the face's units per em, which is what `ShapeRun`
    // divides by.
    face.shaper.reset(hb_font_create(tables.get()));
    face.unitsPerEm = outlines->units_per_EM;
    return face;
}

/// The installed files with these names, in the order of `names`.
std::vector<std::string> FindInstalledFonts(const std::vector<std::string>& names) {
    namespace fs = std::filesystem;
    // One slot for each name keeps the order of `names`, whatever order the folders are read in. A
    // later match replaces an earlier one, so a file in the second folder wins. Unfilled slots are
    // dropped at the end.
    std::vector<std::string> found(names.size());
    for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code unreadable;
        fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied,
                                               unreadable);
        for (; !unreadable && entry != fs::recursive_directory_iterator(); entry.increment(unreadable)) {
            const auto name = std::ranges::find(names, entry->path().filename().string());
            if (name != names.end()) {
                found[name - names.begin()] = entry->path().string();
            }
        }
    }
    std::erase(found, std::string());
    return found;
}

/// An outline whose points live in vectors, so that it needs no release.
class StrokeOutline {
public:
    /// The band of half-width `radius` (in subpixels) along the edges of `shape`.
    StrokeOutline(FT_Stroker stroker, FT_Outline& shape, FT_Fixed radius) {
        FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_UInt pointCount = 0;
        FT_UInt contourCount = 0;
        if (FT_Stroker_ParseOutline(stroker, &shape, false) != 0 ||
            FT_Stroker_GetCounts(stroker, &pointCount, &contourCount) != 0) {
            // The outline stays without points, so the band comes out blank and the glyph keeps
            // its plain shape.
            return;
        }
        // The export writes into arrays supplied by the caller, so they must have the counted
        // sizes first.
        points_.resize(pointCount);
        tags_.resize(pointCount);
        contours_.resize(contourCount);
        outline.points = points_.data();
        outline.tags = tags_.data();
        outline.contours = contours_.data();
        FT_Stroker_Export(stroker, &outline);
    }

    // Points into the vectors below, so a copy would still refer to the arrays of the original.
    FT_Outline outline{};

private:
    std::vector<FT_Vector> points_;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::tags)>> tags_;
    std::vector<std::remove_pointer_t<decltype(FT_Outline::contours)>> contours_;
};

// The outline must already be in subpixels, with the bitmap's lower left corner at the origin.
// Rows have no padding: in a bitmap 10 wide, the pixel (3, 2) is byte 23.
std::vector<std::uint8_t> Fill(FT_Library library, FT_Outline& outline, int width, int height) {
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height);
    FT_Bitmap target{};
    target.rows = height;
    target.width = width;
    target.pitch = -width;  // Bottom row first.
    target.buffer = coverage.data();
    target.num_grays = 256;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(library, &outline, &target);
    return coverage;
}

// Counts from 1, and the id of a destroyed font is not handed out again.
std::uint32_t NextFontId() {
    static std::uint32_t last = 0;
    return ++last;
}

}  // namespace

// Members are destroyed in reverse order, so the library must stay first: the faces and the
// stroker have to be released before it.
struct Font::Faces {
    Owned<FT_LibraryRec_, FT_Done_FreeType> library;
    Owned<FT_StrokerRec_, FT_Stroker_Done> stroker;
    Owned<hb_buffer_t, hb_buffer_destroy> buffer{hb_buffer_create()};
    std::vector<Face> list;

    std::uint16_t FaceFor(char32_t character) const {
        const auto face = std::ranges::find_if(list, [&](const Face& each) { return each.Has(character); });
        // A character that no face has goes to the main face, which supplies its glyph for missing
        // characters.
        return face == list.end() ? 0 : static_cast<std::uint16_t>(face - list.begin());
    }

    void ShapeRun(std::u32string_view text, int begin, int end, std::uint16_t faceIndex,
                  std::vector<ShapedGlyph>& glyphs) const {
        // Without ligatures every letter keeps a quad, a colour and a caret position of its own.
        static constexpr hb_feature_t kNoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                                   HB_FEATURE_GLOBAL_END};
        const Face& face = list[faceIndex];
        hb_buffer_clear_contents(buffer.get());
        // HarfBuzz gets the whole text along with the range, so it sees the neighbours of the run,
        // and the clusters count from the start of the text, not of the run.
        hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()),
                            static_cast<int>(text.size()), begin, end - begin);
        hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
        // Fills in only what is still unset, so the direction from the line above stands.
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(face.shaper.get(), buffer.get(), &kNoLigatures, 1);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
        const auto toEms = [&](hb_position_t units) { return static_cast<float>(units) / face.unitsPerEm; };
        for (unsigned i = 0; i < count; ++i) {
            // After shaping, `codepoint` holds a glyph index. With 1000 units per em, an advance
            // of 600 becomes 0.6.
            glyphs.push_back({.id = {faceIndex, static_cast<std::uint16_t>(infos[i].codepoint)},
                              .character = static_cast<int>(infos[i].cluster),
                              .advance = toEms(positions[i].x_advance),
                              .offsetX = toEms(positions[i].x_offset),
                              .offsetY = toEms(positions[i].y_offset)});
        }
    }
};

Font::Font(const std::vector<std::string>& files, float weight)
    : faces_(std::make_unique<Faces>()), id_(NextFontId()), weight_(weight) {
    if (files.empty()) {
        throw InvalidOperationException("No font is installed: see tools/packages.txt");
    }
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    const bool started = FT_Init_FreeType(&library) == 0 && FT_Stroker_New(library, &stroker) == 0;
    // Handed over before the check, so that whatever did start is released when the constructor
    // throws.
    faces_->library.reset(library);
    faces_->stroker.reset(stroker);
    if (!started) {
        throw InvalidOperationException("Cannot start the font rasteriser");
    }
    for (const std::string& file : files) {
        faces_->list.push_back(OpenFace(library, file));
    }
    const Face& main = faces_->list.front();
    if (FT_Load_Char(main.outlines.get(), 'H', FT_LOAD_NO_SCALE) == 0) {
        // The top of an unscaled "H" above the baseline: 700 of 1000 units give 0.7.
        capHeight_ = static_cast<float>(main.outlines->glyph->metrics.horiBearingY) / main.unitsPerEm;
    }
}

// Defined here because `Faces` is complete only in this file.
Font::~Font() = default;

// The folders are searched once per run of the program, but the font lives only while someone
// holds it. A call after that opens the files again.
std::shared_ptr<Font> Font::Default() {
    static const std::vector<std::string> files =
        FindInstalledFonts({"Quicksand-Bold.ttf", "DejaVuSans.ttf"});
    static std::weak_ptr<Font> shared;
    std::shared_ptr<Font> font = shared.lock();
    if (!font) {
        font = std::make_shared<Font>(files, kDefaultWeight);
        shared = font;
    }
    return font;
}

float Font::Weight(bool bold) const {
    return bold ? weight_ + kBoldExtraWeight : weight_;
}

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text) const {
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(text.size());
    const int length = static_cast<int>(text.size());
    for (int begin = 0, end = 0; begin < length; begin = end) {
        const std::uint16_t face = faces_->FaceFor(text[begin]);
        // The first character is taken without a test, as it chose the face. If only the second
        // face has the third of four characters, the runs are 0 to 2, 2 to 3 and 3 to 4.
        do {
            ++end;
        } while (end < length && faces_->FaceFor(text[end]) == face);
        faces_->ShapeRun(text, begin, end, face, glyphs);
    }
    return glyphs;
}

GlyphBitmap Font::Rasterize(GlyphId glyph, float pixelSize, float growth, float shift) const {
    FT_Face face = faces_->list.at(glyph.face).outlines.get();
    // A glyph without an outline, such as a space, gives an empty bitmap.
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_SCALE) != 0 || face->glyph->outline.n_points == 0) {
        return {};
    }
    FT_Outline& shape = face->glyph->outline;
    // Font units to subpixels in 16.16 fixed point: 32 pixels at 1000 units per em give 2.048,
    // stored as 134218.
    const FT_Fixed scale = std::lround(pixelSize * kSubpixels / face->units_per_EM * 0x10000);
    const FT_Matrix toSubpixels{scale, 0, 0, scale};
    FT_Outline_Transform(&shape, &toSubpixels);
    FT_Outline_Translate(&shape, std::lround(shift * kSubpixels), 0);

    FT_BBox box;
    // The box of the control points encloses the curves, so nothing is cut off.
    FT_Outline_Get_CBox(&shape, &box);
    const auto toPixels = [](FT_Pos subpixels) { return static_cast<float>(subpixels) / kSubpixels; };
    GlyphBitmap bitmap;
    // Rounded outward to whole pixels: edges at 1.3 and 9.6 with a growth of 0.5 give left 0 and
    // width 11.
    bitmap.left = static_cast<int>(std::floor(toPixels(box.xMin) - growth));
    bitmap.bottom = static_cast<int>(std::floor(toPixels(box.yMin) - growth));
    bitmap.width = static_cast<int>(std::ceil(toPixels(box.xMax) + growth)) - bitmap.left;
    bitmap.height = static_cast<int>(std::ceil(toPixels(box.yMax) + growth)) - bitmap.bottom;
    FT_Outline_Translate(&shape, std::lround(-bitmap.left * kSubpixels),
                         std::lround(-bitmap.bottom * kSubpixels));
    bitmap.coverage = Fill(faces_->library.get(), shape, bitmap.width, bitmap.height);

    // A growth below 1/128 of a pixel rounds to no band at all.
    if (const FT_Fixed radius = std::lround(growth * kSubpixels); radius > 0) {
        StrokeOutline stroke(faces_->stroker.get(), shape, radius);
        const auto band = Fill(faces_->library.get(), stroke.outline, bitmap.width, bitmap.height);
        for (std::size_t i = 0; i < band.size(); ++i) {
            // Half of a band thinner than a pixel lies over the shape and adds nothing.
            const int grown = std::min(255, bitmap.coverage[i] + band[i] / 2);
            // An edge pixel with coverage 200 and band 100 becomes 250. Just outside the shape,
            // coverage 0 and band 255 would give only 127, so the band itself is the lower limit.
            bitmap.coverage[i] = static_cast<std::uint8_t>(std::max<int>(grown, band[i]));
        }
    }
    return bitmap;
}

}  // namespace Tav
