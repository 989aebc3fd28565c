// Files that claim what they cannot hold: each case is the smallest file that once drew the
// wrong thing, froze the game, overflowed the stack or asked for a huge allocation.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <new>
#include <zlib.h>

#include "Support.h"
#include "engine/codec/Ccz.h"
#include "engine/codec/Png.h"
#include "engine/codec/Pvr.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/Image.h"
#include "engine/texture/TextureCache.h"
#include "engine/tilemap/TileLayer.h"
#include "engine/tilemap/TileMap.h"
#include "engine/tilemap/TileMapInfo.h"

// The largest single allocation made through operator new since the last reset, so a test can
// tell a decoder that checked a claimed size from one that allocated it first. Every plain form
// of new and delete is replaced, so that each pair meets in malloc and free (the sanitizer build
// checks that they match).
namespace {
// Constant-initialised, so it is ready before another global's constructor can call operator new.
// It is atomic because operator new may run on several threads at once.
std::atomic<size_t> gLargestAllocation{0};

// Returns null on failure instead of throwing, so that both the throwing and the nothrow forms
// below can be built on it.
void* allocate(size_t size) noexcept {
    size_t seen = gLargestAllocation.load(std::memory_order_relaxed);
    // A failed exchange writes the current maximum back into seen, and the loop then tests again.
    // With size 100 and seen 40, if another thread stores 200 first, the exchange fails, seen
    // becomes 200 and the loop ends with 200 kept. A weak exchange may also fail for no reason,
    // which only costs another turn.
    while (size > seen && !gLargestAllocation.compare_exchange_weak(seen, size)) {
    }
    // malloc(0) may return null, which the forms of new would take for a lack of memory, so a
    // request for nothing asks for one byte.
    return std::malloc(size ? size : 1);
}
} // namespace

void* operator new(size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
// The nothrow forms hand the null on to the caller, where the plain forms turn it into
// std::bad_alloc.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The size is not needed: free knows its own block. The sized forms must still be here, since the
// compiler may call them for a block that came from the new above.
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
// Called only when a constructor throws inside a new (std::nothrow) expression.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

using qe::TileMap;
using qe::TileMapInfo;
using qe::Vec2;

namespace {

// The fixture tileset (11 x 11 pixels: four 4 x 4 tiles, margin 1, spacing 1) under the given
// attributes, in a 2 x 2 map whose one layer shows local ids 3, 2, 1, 0.
std::string mapWithTileset(const std::string& tilesetAttrs, const std::string& imageAttrs) {
    // Both arguments are pasted in as raw XML, so each must be whole attributes with their own
    // quotes, or empty. The cells hold gids, one more than the local ids because firstgid is 1:
    // 4,3,2,1 shows 3,2,1,0.
    return "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"4\" "
           "tileheight=\"4\"><tileset firstgid=\"1\" name=\"ground\" tilewidth=\"4\" tileheight=\"4\" "
           "spacing=\"1\" margin=\"1\" " +
           tilesetAttrs + "><image source=\"ground.png\" " + imageAttrs +
           "/></tileset><layer name=\"floor\" width=\"2\" height=\"2\"><data "
           "encoding=\"csv\">4,3,2,1</data></layer></map>";
}

// Returns the pixels of the drawn map, or an empty vector when the map does not load. Two failed
// loads would therefore compare equal, so a caller must check its reference picture for emptiness
// first.
std::vector<uint8_t> drawMap(const std::string& text, const std::string& name) {
    TileMap* map = TileMap::create(qe_test::writeTemp(name, text));
    if (!map) return {};
    // Without smoothing, a tile's edge pixels take no colour from their neighbours, and two
    // drawings can be compared byte for byte.
    map->getLayer("floor")->setAliasTexParameters();
    // Two tiles of 4 pixels each way fill the 8 x 8 canvas exactly.
    qe_test::OffscreenCanvas canvas(8, 8, qe_test::OffscreenCanvas::Surface::WithAlpha);
    canvas.draw(map);
    return canvas.pixels();
}

// Gives the largest single request made during the work, not the sum. The std::function is built
// before the reset, so its own storage does not count; memory that C code takes straight from
// malloc is not seen.
size_t largestAllocationOf(const std::function<void()>& work) {
    gLargestAllocation = 0;
    work();
    return gLargestAllocation.load();
}

} // namespace

class HostileInputTest : public qe_test::ResourceTest {
protected:
    // The director and both caches are singletons that outlive a test, so a scene, frame or
    // texture left in them would still be there for the next one. The base class is torn down
    // last.
    void TearDown() override {
        qe::Director::getInstance()->reset();
        qe::SpriteFrameCache::getInstance()->removeSpriteFrames();
        qe::TextureCache::getInstance()->removeAllTextures();
        ResourceTest::TearDown();
    }
};

TEST_F(HostileInputTest, ATilesetWithoutItsGridIsLaidOutByItsPicture) {
    // The reference picture, with every attribute given. The rows below must arrive at the same
    // grid from the image alone: 1 + 4 + 1 + 4 + 1 = 11 pixels, so two tiles to a row.
    const std::vector<uint8_t> told = drawMap(
        mapWithTileset("tilecount=\"4\" columns=\"2\"", "width=\"11\" height=\"11\""), "grid_told.tmx");
    ASSERT_FALSE(told.empty());
    struct Case {
        const char* name;
        std::string tileset, image;
    };
    // A count of 4 does not settle the grid, since 4 x 1 and 1 x 4 hold four tiles too; only the
    // picture's width tells that there are two columns.
    const Case cases[] = {
        {"no columns, no count, no image size", "", ""},
        {"count without columns", "tilecount=\"4\"", ""},
        {"image width only", "", "width=\"11\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drawMap(mapWithTileset(c.tileset, c.image), "grid_untold.tmx"), told) << c.name;
    }
}

TEST_F(HostileInputTest, SizesPastIntStayInRange) {
    // Margin + row x (tile height + spacing) for the largest id a gid can hold.
    qe::TilesetInfo ts;
    ts.tileWidth = ts.tileHeight = 16384;
    ts.spacing = ts.margin = 16384;
    // One column puts every id on a row of its own, and each row steps 16384 + 16384 = 32768
    // pixels. The expected y of over 4.0e12 is far past the 2^31 of an int, while x stays at the
    // margin.
    ts.columns = 1;
    qe::Rect r = ts.sourceRect(qe::kTileIdMask - 1);
    EXPECT_GT(r.origin.y, 4.0e12f);
    EXPECT_EQ(r.origin.x, 16384.0f);

    // A layer of 2^24 columns of 16384-pixel tiles is 2^38 pixels wide.
    qe::TileLayerInfo wide;
    wide.name = "floor";
    wide.width = 1 << 24;
    wide.height = 1;
    // One gid stands for 2^24 claimed cells, so the test itself needs no large buffer.
    wide.gids = {0};
    auto sheets = std::make_shared<const qe::TileSheets>(std::vector<qe::TilesetInfo>{});
    qe::TileLayer* layer = qe::TileLayer::create(std::move(wide), 16384, 16384, sheets);
    ASSERT_NE(layer, nullptr);
    // Both factors are powers of two, so 2^24 x 2^14 = 2^38 is exact in a float. The numbers are
    // written out because wide has been moved from.
    EXPECT_FLOAT_EQ(layer->getContentSize().width, 16777216.0f * 16384.0f);
    EXPECT_FLOAT_EQ(layer->getContentSize().height, 16384.0f);
}

TEST_F(HostileInputTest, ClassPropertiesNestedWithoutEndAreCutOff) {
    // Ten thousand levels: far past what the stack of a recursive reader holds.
    const int levels = 10000;
    std::string props;
    for (int i = 0; i < levels; ++i)
        props += "<properties><property name=\"p\" type=\"class\" propertytype=\"c\">";
    // Every opened level is closed again, so the XML is well formed and only its depth is unusual.
    for (int i = 0; i < levels; ++i)
        props += "</property></properties>";
    std::string text = "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"1\" height=\"1\" "
                       "tilewidth=\"4\" tileheight=\"4\">" +
                       props +
                       "<layer name=\"floor\" width=\"1\" height=\"1\"><data encoding=\"csv\">0</data>"
                       "</layer></map>";
    // Must exist before the load, or the message checked at the end would be missed.
    qe_test::LogCapture log;
    TileMapInfo info;
    // The load has to succeed: levels too deep are dropped, and the map around them is kept.
    ASSERT_TRUE(TileMapInfo::loadFromText(text, qe_test::fixture("deep.tmx"), info));
    int depth = 0;
    const qe::ValueMap* level = &info.properties;
    // Walks down from class to class through "p" until a level has none. The pointer points into
    // info, which must stay alive and unchanged meanwhile.
    while (level->has("p")) {
        level = &level->get("p").asValueMap();
        ++depth;
    }
    // The lower bound keeps ordinary nesting working, the upper one shows that the ten thousand
    // levels were cut.
    EXPECT_GT(depth, 8);
    EXPECT_LT(depth, 100);
    EXPECT_TRUE(log.contains("nests classes deeper")) << log.all();
}

TEST_F(HostileInputTest, TileObjectsKeepFlipsTextAndTheirOwnProperties) {
    // The door's gid 3221225474 is 2^31 + 2^30 + 2: the horizontal and vertical flip bits over
    // tile 2, with the diagonal bit clear. The box has properties of its own named x, name and
    // type, which clash with the object's attributes.
    std::string text =
        "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"4\" "
        "tileheight=\"4\"><tileset firstgid=\"1\" name=\"ground\" tilewidth=\"4\" tileheight=\"4\" "
        "spacing=\"1\" margin=\"1\" tilecount=\"4\" columns=\"2\"><image source=\"ground.png\"/></tileset>"
        "<objectgroup name=\"objects\">"
        "<object id=\"1\" name=\"door\" gid=\"3221225474\" x=\"4\" y=\"8\" width=\"4\" height=\"4\"/>"
        "<object id=\"2\" name=\"sign\" x=\"0\" y=\"0\" width=\"8\" height=\"4\"><text wrap=\"1\">出口</text>"
        "</object>"
        "<object id=\"3\" name=\"box\" x=\"1\" y=\"2\"><properties><property name=\"x\" type=\"int\" "
        "value=\"99\"/><property name=\"name\" value=\"crate\"/><property name=\"type\" value=\"heavy\"/>"
        "<property name=\"weight\" type=\"int\" value=\"7\"/></properties></object>"
        "</objectgroup><layer name=\"floor\" width=\"2\" height=\"2\"><data encoding=\"csv\">1,1,1,1</data>"
        "</layer></map>";
    TileMapInfo info;
    ASSERT_TRUE(TileMapInfo::loadFromText(text, qe_test::fixture("objects.tmx"), info));
    ASSERT_EQ(info.objectGroups.size(), 1u);
    const qe::ObjectGroup& group = info.objectGroups[0];

    qe::ValueMap door = group.getObject("door");
    EXPECT_EQ(door.get("gid").asInt(), 2);
    EXPECT_TRUE(door.get("flippedHorizontally").asBool());
    EXPECT_TRUE(door.get("flippedVertically").asBool());
    EXPECT_FALSE(door.get("flippedDiagonally").asBool());

    EXPECT_EQ(group.getObject("sign").get("shape").asString(), "text");
    EXPECT_EQ(group.getObject("sign").get("text").asString(), "出口");

    // Found under its attribute name, so the property "crate" has not replaced it. A clashing
    // property is read only from the nested "properties" map; weight clashes with nothing and can
    // be read from both places.
    qe::ValueMap box = group.getObject("box");
    EXPECT_FLOAT_EQ(box.get("x").asFloat(), 1.0f) << "the position stays the position";
    EXPECT_EQ(box.get("weight").asInt(), 7);
    const qe::ValueMap& own = box.get("properties").asValueMap();
    EXPECT_EQ(own.get("x").asInt(), 99);
    EXPECT_EQ(own.get("name").asString(), "crate");
    EXPECT_EQ(own.get("type").asString(), "heavy");
    EXPECT_EQ(own.get("weight").asInt(), 7);
}

TEST_F(HostileInputTest, AnAtlasFrameOfNaNIsSkipped) {
    struct Case {
        const char* name;
        const char* frame;
    };
    // NaN compares false with every number, so a test such as "width < 0" does not catch it;
    // infinity passes any test that has no upper bound.
    const Case cases[] = {
        {"NaN origin", "{{-nan, 0},{4, 4}}"},
        {"NaN size", "{{0, 0},{nan, 4}}"},
        {"infinite size", "{{0, 0},{4, +inf}}"},
    };
    for (const auto& c : cases) {
        std::string text = std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key>"
                                       "<dict><key>bad.png</key><dict><key>frame</key><string>") +
                           c.frame +
                           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                           "<key>sourceSize</key><string>{4,4}</string></dict></dict>"
                           "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                           "<key>textureFileName</key><string>atlas.png</string></dict></dict></plist>";
        qe::SpriteFrameCache* frames = qe::SpriteFrameCache::getInstance();
        // Emptied for each row, so a "bad.png" from an earlier one cannot answer the lookup.
        frames->removeSpriteFrames();
        qe_test::LogCapture log;
        // The file as a whole is still accepted; just the one frame is left out and counted in the
        // log.
        EXPECT_TRUE(frames->addSpriteFramesWithFile(qe_test::writeTemp("nan.plist", text),
                                                    qe_test::fixture("atlas.png")))
            << c.name;
        EXPECT_EQ(frames->getSpriteFrameByName("bad.png"), nullptr) << c.name;
        EXPECT_TRUE(log.contains("1 bad frame(s) skipped")) << c.name << "\n" << log.all();
    }
}

TEST_F(HostileInputTest, EmittersThatCannotBearParticlesDoNotFreezeTheFrame) {
    struct Case {
        const char* name;
        const char* lifespan;
        const char* rate;
    };
    // The time between two particles is one over the rate: 0 for an infinite rate, about 3.3e-39
    // for 3e38. A loop that takes such an interval off a frame's 1/60 second would get no nearer
    // its end.
    const Case cases[] = {
        {"no lifespan, infinite rate", "0", "inf"},
        {"NaN lifespan, huge rate", "nan", "1e30"},
        {"negative lifespan, smallest interval", "-1", "3e38"},
    };
    qe::Director::getInstance()->reset();
    qe::Scene* scene = qe::Scene::create();
    qe::Director::getInstance()->runWithScene(scene);
    for (const auto& c : cases) {
        std::string text = std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                       "<key>maxParticles</key><integer>500</integer>"
                                       "<key>particleLifespan</key><real>") +
                           c.lifespan + "</real><key>emissionRate</key><real>" + c.rate +
                           "</real><key>duration</key><real>-1</real></dict></plist>";
        qe_test::LogCapture log;
        qe::ParticleSystem* ps = qe::ParticleSystem::create(qe_test::writeTemp("stuck.plist", text));
        ASSERT_NE(ps, nullptr) << c.name;
        scene->addChild(ps);
        // Ten frames are a sixth of a second of game time, while the limit is real time, read from
        // a clock that never runs backwards.
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 10; ++i)
            qe::Director::getInstance()->mainLoop(1.0f / 60.0f);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.name;
        EXPECT_EQ(ps->getParticleCount(), 0u) << c.name;
        // Taken off the scene so that the next row's emitter is timed alone.
        ps->removeFromParent();
    }
}

TEST_F(HostileInputTest, PicturesClaimingMoreThanTheirBytesAreRefusedBeforeAllocating) {
    // An 18-byte container claiming 256 MB of pixels, and a 66-byte PNG claiming 16384 x 16384
    // whose header is sound, so the decoder gets as far as the pixels.
    std::vector<uint8_t> ccz = {'Q',  'C',  'Z',  '1', 0, 0, 0, 0,    0x00,
                                0x00, 0x00, 0x10, 0,   0, 0, 0, 0x78, 0x9c};
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Appends one PNG chunk: length, type, data, checksum, with both numbers high byte first, so a
    // length of 13 becomes 00 00 00 0d. The checksum covers type and data but not the length,
    // hence the separate body. Chunks land in the order of the calls.
    auto chunk = [&png](const char* type, std::vector<uint8_t> data) {
        uint32_t n = static_cast<uint32_t>(data.size());
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<uint8_t>(n >> shift));
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        uint32_t crc = static_cast<uint32_t>(crc32(0L, body.data(), static_cast<uInt>(body.size())));
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<uint8_t>(crc >> shift));
    };
    // 0x4000 is 16384 for width and height, with 8 bits a channel and colour type 6, RGBA. One row
    // alone would need 1 + 16384 x 4 = 65537 bytes, against the 64 packed below.
    chunk("IHDR", {0, 0, 0x40, 0, 0, 0, 0x40, 0, 8, 6, 0, 0, 0});
    std::vector<uint8_t> zeros(64, 0), packed(128);
    // In and out: compress2 reads the room in the buffer from it and leaves the packed length
    // there, to which the buffer is then cut.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    ASSERT_EQ(compress2(packed.data(), &packedSize, zeros.data(), static_cast<uLong>(zeros.size()), 9), Z_OK);
    packed.resize(packedSize);
    chunk("IDAT", packed);
    chunk("IEND", {});
    // A PVR header claiming 16384 x 16384 in a container that really inflates to it would be
    // 1 GiB; the container's claimed length alone is refused.
    std::vector<uint8_t> pvrHeader = qe::codec::pvrEncodeRGBA8888(1, 1, std::vector<uint8_t>(4, 9).data());
    // Only the size fields change; the data behind the header is still that of the single pixel
    // encoded above.
    pvrHeader[24] = pvrHeader[28] = 0;
    pvrHeader[26] = pvrHeader[30] = 0x40; // 16384 high and wide
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"18-byte .pvr.ccz", ccz},
        {"66-byte PNG", png},
        {"bare PVR header", pvrHeader},
    };
    for (const auto& c : cases) {
        qe::Image image;
        std::string error;
        // Starts as true, so the check for a refusal passes only if the decoder really returned
        // false. The image and the error text are new for each row as well.
        bool loaded = true;
        size_t largest =
            largestAllocationOf([&] { loaded = image.initWithData(c.bytes.data(), c.bytes.size(), error); });
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // The limit is 1 MiB, which leaves room for small buffers and the error text but not for
        // the pixels claimed: 16384 x 16384 x 4 bytes would be 1 GiB.
        EXPECT_LT(largest, size_t{1} << 20) << c.name << ": " << error;
    }
    // Within the limits a real picture still loads.
    std::vector<uint8_t> pixels(64 * 64 * 4, 200), encoded;
    // Without this, a decoder that refused everything would pass the rows above.
    ASSERT_TRUE(qe::codec::pngEncode(64, 64, pixels.data(), encoded));
    qe::Image image;
    std::string error;
    EXPECT_TRUE(image.initWithData(encoded.data(), encoded.size(), error)) << error;
}
