/*
 * Gives a new scene the same window size and central pivot as a layer.
 */
#include "engine/scene/scene.h"

#include "engine/core/make.h"
#include "engine/scene/layer.h"

namespace eng {

Scene* Scene::create() {
  return make<Scene>();
}

Scene::Scene() {
  set_anchor({0.5f, 0.5f});
  set_content_size(window_content_size);
}

}  // namespace eng
