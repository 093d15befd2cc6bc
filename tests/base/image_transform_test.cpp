// Mirror, flip, turns, grayscale and negative against a plain per-pixel
// rendering of what each must produce.
#include "image_test_support.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace imagetest;

namespace {

using Transform = NyResult (*)(NyImage, NyImage);
using Position = std::pair<NyUInt, NyUInt>;

struct Geometry
{
    const char* name;
    Transform transform;
    bool quarterTurn;
    // Where source pixel (x, y) of a W x H region lands in the result region.
    std::function<Position(NyUInt x, NyUInt y, NyUInt w, NyUInt h)> target;
};

const Geometry geometries[] = {
    {"mirror", NyBase_ImageMirror, false,
     [](NyUInt x, NyUInt y, NyUInt w, NyUInt) {
         return Position{w - 1 - x, y};
     }},
    {"flip", NyBase_ImageFlip, false,
     [](NyUInt x, NyUInt y, NyUInt, NyUInt h) {
         return Position{x, h - 1 - y};
     }},
    {"half turn", NyBase_ImageRotate180, false,
     [](NyUInt x, NyUInt y, NyUInt w, NyUInt h) {
         return Position{w - 1 - x, h - 1 - y};
     }},
    {"quarter left", NyBase_ImageRotateLeft, true,
     [](NyUInt x, NyUInt y, NyUInt w, NyUInt) {
         return Position{y, w - 1 - x};
     }},
    {"quarter right", NyBase_ImageRotateRight, true,
     [](NyUInt x, NyUInt y, NyUInt, NyUInt h) {
         return Position{h - 1 - y, x};
     }},
    {"quarter left mirrored", NyBase_ImageRotateLeftMirror, true,
     [](NyUInt x, NyUInt y, NyUInt w, NyUInt h) {
         return Position{h - 1 - y, w - 1 - x};
     }},
    {"quarter right mirrored", NyBase_ImageRotateRightMirror, true,
     [](NyUInt x, NyUInt y, NyUInt, NyUInt) {
         return Position{y, x};
     }},
};

// Region sizes that cross 1-bit byte boundaries, the 32-pixel strips, the
// blocks of the vector code (with its overlapping stores) and the chunks and
// bands of the in-place and quarter-turn loops; 41 x 262 ends in a band of
// six rows.
const std::vector<Position> regionSizes = {
    Position{1, 1},  Position{2, 3},  Position{9, 3},   Position{33, 5},   Position{70, 4},
    Position{8, 17}, Position{5, 40}, Position{600, 3}, Position{37, 520}, Position{41, 262}};

// One case of an operation: the picture's type, the origins of source and
// destination (0: in place) and the size of the region.
struct SceneSetup
{
    NyUInt type;
    NyUInt srcOrigin;
    NyUInt dstOrigin;
    Position size;

    bool inPlace() const { return dstOrigin == 0; }
};

// Every type and size, from either origin, in place (but for a quarter turn,
// which needs a destination) and into a destination of either origin.
std::vector<SceneSetup> sceneSetups(const std::vector<Position>& sizes, bool quarterTurn)
{
    std::vector<SceneSetup> setups;
    for (const NyUInt type : allTypes) {
        for (const Position& size : sizes) {
            for (const NyUInt srcOrigin : bothOrigins) {
                for (const NyUInt dstOrigin : {0u, NYBASE_IMGORIGIN_TOP, NYBASE_IMGORIGIN_BOTTOM}) {
                    if (dstOrigin != 0 || !quarterTurn) {
                        setups.push_back({type, srcOrigin, dstOrigin, size});
                    }
                }
            }
        }
    }
    return setups;
}

struct Scene
{
    ImagePtr src;
    ImagePtr dst; // null when working in place
    NyUInt width;
    NyUInt height;
};

// A source whose region of the setup's size sits at (3, 2) of a larger
// picture, and, unless in place, a destination of the same type whose region
// of the wanted size sits at (2, 1).
Scene makeScene(const SceneSetup& setup, bool quarterTurn, uint32_t seed)
{
    const auto [w, h] = setup.size;
    Scene scene{createImage(w + 5, h + 4, setup.type, setup.srcOrigin), nullptr, w, h};
    fillNoise(scene.src.get(), seed);
    setRoi(scene.src.get(), 3, 2, 3 + w, 2 + h);
    if (!setup.inPlace()) {
        const NyUInt dw = quarterTurn ? h : w;
        const NyUInt dh = quarterTurn ? w : h;
        scene.dst = createImage(dw + 4, dh + 3, setup.type, setup.dstOrigin);
        fillNoise(scene.dst.get(), seed + 1);
        setRoi(scene.dst.get(), 2, 1, 2 + dw, 1 + dh);
    }
    return scene;
}

std::string sceneName(const char* op, const SceneSetup& setup)
{
    return std::string(op) + ", " + typeName(setup.type) + ", " + std::to_string(setup.size.first) +
           " x " + std::to_string(setup.size.second) + ", origins " +
           std::to_string(setup.srcOrigin) + "/" +
           (setup.inPlace() ? std::string("in place") : std::to_string(setup.dstOrigin));
}

// Runs one transform and checks every pixel of the result region against
// expected(x, y, sourcePixel, resultPixelBefore) at target(x, y), that nothing
// outside the region moved, and that a distinct source stayed intact.
template <class Expected, class Target>
void checkTransform(Transform transform, Scene& scene, Target target, Expected expected)
{
    NyImage result = scene.dst ? scene.dst.get() : scene.src.get();
    const Picture source = readPicture(scene.src.get());
    const Picture before = readPicture(result);
    const std::vector<NyByte> srcBytes = rawBytes(scene.src.get());
    const std::vector<NyByte> resultBytes = rawBytes(result);
    const NyImageRoi srcRoi = roiOf(scene.src.get());
    const NyImageRoi dstRoi = roiOf(result);

    ASSERT_EQ(transform(scene.src.get(), scene.dst.get()), NYBASE_ERR_OK);

    const Picture after = readPicture(result);
    size_t wrong = 0;
    for (NyUInt y = 0; y < scene.height; ++y) {
        for (NyUInt x = 0; x < scene.width; ++x) {
            const auto [tx, ty] = target(x, y, scene.width, scene.height);
            const NyUInt rx = dstRoi.left + tx;
            const NyUInt ry = dstRoi.top + ty;
            const NyImagePixel want =
                expected(source.at(srcRoi.left + x, srcRoi.top + y), before.at(rx, ry));
            if (!(after.at(rx, ry) == want) && ++wrong <= 3) {
                ADD_FAILURE() << "source pixel (" << x << ", " << y << ") at (" << tx << ", " << ty
                              << ") of the result region";
            }
        }
    }
    EXPECT_EQ(wrong, 0u);
    expectOutsideRegionUnchanged(result, resultBytes);
    if (scene.dst) {
        EXPECT_EQ(rawBytes(scene.src.get()), srcBytes) << "the source changed";
    }
}

TEST(ImageTransform, GeometryOfEveryTransform)
{
    const auto samePixel = [](const NyImagePixel& source, const NyImagePixel&) { return source; };
    uint32_t seed = 1;
    for (const Geometry& geometry : geometries) {
        for (const SceneSetup& setup : sceneSetups(regionSizes, geometry.quarterTurn)) {
            SCOPED_TRACE(sceneName(geometry.name, setup));
            Scene scene = makeScene(setup, geometry.quarterTurn, ++seed);
            checkTransform(geometry.transform, scene, geometry.target, samePixel);
            if (HasFailure()) {
                return;
            }
        }
    }
}

Position unmoved(NyUInt x, NyUInt y, NyUInt, NyUInt)
{
    return {x, y};
}

// The operations that change each pixel where it is: what each makes of a
// source pixel, given the result's pixel before it and whether the type has
// alpha.
struct PixelOperation
{
    const char* name;
    Transform transform;
    std::vector<Position> sizes;
    NyImagePixel (*expected)(const NyImagePixel& source, const NyImagePixel& before, bool alpha);
};

const PixelOperation pixelOperations[] = {
    // Every byte of the region inverted.
    {"negative",
     NyBase_ReverseImage,
     {{9, 3}, {70, 2}},
     [](const NyImagePixel& s, const NyImagePixel&, bool alpha) {
         return NyImagePixel{NyByte(255 - s.r), NyByte(255 - s.g), NyByte(255 - s.b),
                             NyByte(alpha ? 255 - s.alpha : 0)};
     }},
    // The gray level written, alpha kept.
    {"grayscale",
     NyBase_ImageGrayscale,
     {{9, 3}, {600, 2}},
     [](const NyImagePixel& s, const NyImagePixel& before, bool alpha) {
         const NyByte level = referenceGray(s);
         return NyImagePixel{level, level, level, alpha ? before.alpha : NyByte(0)};
     }},
};

TEST(ImageTransform, PixelOperationsOnEveryScene)
{
    uint32_t seed = 500;
    for (const PixelOperation& operation : pixelOperations) {
        for (const SceneSetup& setup : sceneSetups(operation.sizes, false)) {
            SCOPED_TRACE(sceneName(operation.name, setup));
            Scene scene = makeScene(setup, false, ++seed);
            const bool alpha = hasAlpha(setup.type);
            checkTransform(operation.transform, scene, unmoved,
                           [&](const NyImagePixel& source, const NyImagePixel& before) {
                               return operation.expected(source, before, alpha);
                           });
        }
    }
}

// Pixels a..f of a 3 x 2 RGB picture, each its letter in all three bytes.
ImagePtr letters()
{
    ImagePtr image = createImage(3, 2, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP);
    NyByte* data = nullptr;
    NyBase_GetImageData(image.get(), &data);
    const char* rows[] = {"abc", "def"};
    for (size_t y = 0; y < 2; ++y) {
        for (size_t x = 0; x < 3; ++x) {
            std::fill_n(data + y * 12 + x * 3, 3, NyByte(rows[y][x]));
        }
    }
    return image;
}

std::string lettersOf(NyImage image)
{
    const Picture picture = readPicture(image);
    std::string text;
    for (NyUInt y = 0; y < picture.height; ++y) {
        for (NyUInt x = 0; x < picture.width; ++x) {
            text += char(picture.at(x, y).r);
        }
        text += y + 1 < picture.height ? "/" : "";
    }
    return text;
}

TEST(ImageTransform, QuarterTurnsOfASmallPicture)
{
    struct Row
    {
        Transform transform;
        const char* expected;
    };
    const Row rows[] = {
        {NyBase_ImageRotateLeft, "cf/be/ad"},
        {NyBase_ImageRotateRight, "da/eb/fc"},
        {NyBase_ImageRotateLeftMirror, "fc/eb/da"},
        {NyBase_ImageRotateRightMirror, "ad/be/cf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        ImagePtr src = letters();
        ImagePtr dst = createImage(2, 3, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_BOTTOM);
        ASSERT_EQ(row.transform(src.get(), dst.get()), NYBASE_ERR_OK);
        EXPECT_EQ(lettersOf(dst.get()), row.expected);
    }
}

TEST(ImageTransform, NegativeOfAnRgbaPixel)
{
    ImagePtr image = createImage(1, 1, NYBASE_IMGTYPE_RGBA, NYBASE_IMGORIGIN_TOP);
    NyByte* data = nullptr;
    NyBase_GetImageData(image.get(), &data);
    const NyByte pixel[] = {10, 20, 30, 255};
    std::copy(std::begin(pixel), std::end(pixel), data);
    ASSERT_EQ(NyBase_ReverseImage(image.get(), nullptr), NYBASE_ERR_OK);
    EXPECT_EQ(pixelAt(image.get(), 0, 0), (NyImagePixel{245, 235, 225, 0}));
}

TEST(ImageTransform, RefusedCallsChangeNothing)
{
    for (const Geometry& geometry : geometries) {
        SCOPED_TRACE(geometry.name);
        ImagePtr src = createImage(6, 4, NYBASE_IMGTYPE_BGR, NYBASE_IMGORIGIN_TOP);
        ImagePtr otherType = createImage(4, 6, NYBASE_IMGTYPE_RGB, NYBASE_IMGORIGIN_TOP);
        // Neither 6 x 4 nor 4 x 6, whichever the operation wants.
        ImagePtr otherSize = createImage(5, 5, NYBASE_IMGTYPE_BGR, NYBASE_IMGORIGIN_TOP);
        // The size a quarter turn wants for the operations that keep it, and
        // the reverse.
        ImagePtr wrongTurn = geometry.quarterTurn
                                 ? createImage(6, 4, NYBASE_IMGTYPE_BGR, NYBASE_IMGORIGIN_TOP)
                                 : createImage(4, 6, NYBASE_IMGTYPE_BGR, NYBASE_IMGORIGIN_TOP);
        for (NyImage image : {src.get(), otherType.get(), otherSize.get(), wrongTurn.get()}) {
            fillNoise(image, 11);
        }
        const std::vector<NyByte> srcBytes = rawBytes(src.get());
        const std::vector<NyByte> otherBytes = rawBytes(otherType.get());
        const std::vector<NyByte> sizeBytes = rawBytes(otherSize.get());
        const std::vector<NyByte> turnBytes = rawBytes(wrongTurn.get());

        EXPECT_EQ(geometry.transform(nullptr, src.get()), NYBASE_ERR_INVALIDARG);
        if (geometry.quarterTurn) {
            EXPECT_EQ(geometry.transform(src.get(), nullptr), NYBASE_ERR_INVALIDARG);
            EXPECT_EQ(geometry.transform(src.get(), src.get()), NYBASE_ERR_INVALIDARG);
        }
        EXPECT_EQ(geometry.transform(src.get(), otherType.get()), NYBASE_ERR_INVALIDDATA);
        EXPECT_EQ(geometry.transform(src.get(), otherSize.get()), NYBASE_ERR_INVALIDDATA);
        EXPECT_EQ(geometry.transform(src.get(), wrongTurn.get()), NYBASE_ERR_INVALIDDATA);

        EXPECT_EQ(rawBytes(src.get()), srcBytes);
        EXPECT_EQ(rawBytes(otherType.get()), otherBytes);
        EXPECT_EQ(rawBytes(otherSize.get()), sizeBytes);
        EXPECT_EQ(rawBytes(wrongTurn.get()), turnBytes);
    }
}

TEST(ImageTransform, QuarterTurnOfASquareRegionKeepsItsShape)
{
    ImagePtr src = createImage(5, 5, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP);
    ImagePtr dst = createImage(5, 5, NYBASE_IMGTYPE_GRAY, NYBASE_IMGORIGIN_TOP);
    fillNoise(src.get(), 4);
    EXPECT_EQ(NyBase_ImageRotateLeft(src.get(), dst.get()), NYBASE_ERR_OK);
}

TEST(ImageTransform, PixelOperationsRefuseMismatchedDestinations)
{
    const Transform operations[] = {NyBase_ImageGrayscale, NyBase_ReverseImage};
    for (const Transform operation : operations) {
        ImagePtr src = createImage(6, 4, NYBASE_IMGTYPE_RGBA, NYBASE_IMGORIGIN_TOP);
        ImagePtr otherType = createImage(6, 4, NYBASE_IMGTYPE_BGRA, NYBASE_IMGORIGIN_TOP);
        ImagePtr otherSize = createImage(4, 6, NYBASE_IMGTYPE_RGBA, NYBASE_IMGORIGIN_TOP);
        fillNoise(otherType.get(), 1);
        fillNoise(otherSize.get(), 2);
        const std::vector<NyByte> typeBytes = rawBytes(otherType.get());
        const std::vector<NyByte> sizeBytes = rawBytes(otherSize.get());
        EXPECT_EQ(operation(nullptr, nullptr), NYBASE_ERR_INVALIDARG);
        EXPECT_EQ(operation(src.get(), otherType.get()), NYBASE_ERR_INVALIDDATA);
        EXPECT_EQ(operation(src.get(), otherSize.get()), NYBASE_ERR_INVALIDDATA);
        EXPECT_EQ(rawBytes(otherType.get()), typeBytes);
        EXPECT_EQ(rawBytes(otherSize.get()), sizeBytes);
    }
}

} // namespace
