#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

namespace eng {
class AudioEngine;
class Sprite;
class Label;
}  // namespace eng

/// The renderer's show-case, started with `bubble --demo`: the backdrop, a cluster of glossy
/// bubbles laid out like the board, a nine-slice panel with a Chinese and a Latin label and a
/// bitmap-font score, bar and radial progress, a clipped scrolling strip, a spinning tinted
/// bubble, and a button that plays a sound. Owned by the Director like any scene.
class demoScene : public eng::Scene {
public:
    /// `audio` must outlive the scene.
    explicit demoScene(eng::AudioEngine& audio);
    static std::shared_ptr<demoScene> create(eng::AudioEngine& audio);

    /// One bubble of the cluster and its colour (0..4).
    struct Bubble {
        eng::Sprite* sprite;
        int color;
    };
    const std::vector<Bubble>& bubbles() const { return m_bubbles; }
    eng::Sprite* playButton() const { return m_button; }
    /// How often the button was tapped.
    int taps() const { return m_taps; }

    void onEnter() override;
    void onExit() override;

private:
    void build();

    eng::AudioEngine& m_audio;
    std::vector<Bubble> m_bubbles;
    eng::Sprite* m_button = nullptr;
    eng::Label* m_tapLabel = nullptr;
    int m_taps = 0;
};
