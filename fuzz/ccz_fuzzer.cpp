// The .pvr.ccz container through the picture reader the engine loads it with (which also
// takes PVR v3 and PNG), with the build's key, so that encrypted atlases are
// read as the game reads them.
#include "BuildSettings.h"
#include "FuzzSupport.h"
#include "engine/texture/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool keyed = [] {
        fuzz::scratch();
        qe::Image::setCczKey(QM_ATLAS_KEY0, QM_ATLAS_KEY1, QM_ATLAS_KEY2, QM_ATLAS_KEY3);
        return true;
    }();
    (void)keyed;
    qe::Image image;
    std::string error;
    (void)image.initWithData(data, size, error);
    return 0;
}
