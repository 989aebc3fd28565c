// The end of every create() of the kit: a node whose init failed is deleted, one that succeeded
// goes to the autorelease pool.
#pragma once

namespace kit {

template <class T> T* finishCreate(T* object, bool ok) {
    if (!ok) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace kit
