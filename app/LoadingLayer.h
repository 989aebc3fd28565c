// The first screen: the splash with a percentage while the shared atlases load in the
// background, then a fade to the title.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace qe {
class Label;
class Scene;
class Texture2D;
} // namespace qe

class LoadingLayer : public qe::Layer {
public:
    static LoadingLayer* create();
    // A new scene whose only child is a new loading layer.
    static qe::Scene* createScene();

    bool init() override;
    // One finished texture, in the order the loads were asked for; none when the load failed.
    void loadingCallback(qe::Texture2D* texture);

    const char* getTypeName() const override { return "LoadingLayer"; }

protected:
    LoadingLayer() = default;

    qe::Label* percentLabel = nullptr; // a child until the last texture is in
    qe::Label* captionLabel = nullptr; // likewise
    // Texture file -> the atlas whose frames use it ("" when the picture has no atlas).
    qe::Map<std::string, qe::RefString*> preloadList;
    int loadedCount = 0;

private:
    // The loader's completions outlive nothing: they reach the layer only while this lives.
    std::shared_ptr<LoadingLayer*> self_;
};
