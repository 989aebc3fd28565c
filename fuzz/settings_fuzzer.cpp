// The settings store: a settings file as it may be found on the device, read, then written
// back with one more value and read again.
#include "FuzzSupport.h"
#include "engine/storage/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = fuzz::writeInput("settings.txt", data, size);
    qe::UserDefault* store = qe::UserDefault::getInstance();
    store->setFilePath(path);
    (void)store->getIntegerForKey("LAST_SAVE_ID");
    (void)store->getFloatForKey("music_volum");
    (void)store->hasKey("flag");
    store->setFloatForKey("effect_volum", 0.25f);
    store->reload();
    // What was just written reads back, whatever the file held before.
    if (store->getFloatForKey("effect_volum") != 0.25f) __builtin_trap();
    return 0;
}
