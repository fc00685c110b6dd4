#pragma once
#include "engine/scene/Node.h"

namespace eng {

/// The root of a tree the Director runs. Its size is the visible design size; its position
/// places the bottom-left corner. Owned by the Director while it runs.
class Scene : public Node {
public:
    Scene();
    static std::shared_ptr<Scene> create() { return std::make_shared<Scene>(); }
};

/// A full-screen container (the visible design size, bottom-left at its position).
class Layer : public Node {
public:
    Layer();
    static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }
};

/// A layer filled with one colour; `color.a` becomes the layer's opacity.
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color color = {0, 0, 0, 0});
    ColorLayer(Color color, Size size);
    static std::shared_ptr<ColorLayer> create(Color color) { return std::make_shared<ColorLayer>(color); }
    static std::shared_ptr<ColorLayer> create(Color color, Size size) {
        return std::make_shared<ColorLayer>(color, size);
    }
    void draw(DrawVisitor& visitor, const DrawState& state) const override;
};

}  // namespace eng
