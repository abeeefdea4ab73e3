// Animation as content: ".controller" files (the JSON form of AnimatorController) load as
// assets, and an animator names its controller by path.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"

namespace {

// Each failure is reported through ctx and returns null, so no half-built controller gets out.
std::shared_ptr<Engine::Object> LoadController(const std::filesystem::path& file, Engine::LoadContext& ctx) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ctx.Error("", "cannot be read");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad input yields a discarded value, tested below. An empty file
    // ends up there too.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        ctx.Error("", "is not valid JSON");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Engine::AnimatorController> controller = Engine::AnimatorController::FromJson(json, error);
    if (!controller) {
        ctx.Error("", error);
        return nullptr;
    }
    // The name comes from the file, not the JSON: "Door.controller" becomes "Door".
    controller->SetName(file.stem().string());
    return std::shared_ptr<Engine::AnimatorController>(std::move(controller));
}

// Registers the loader during static initialisation; the constant exists only to run this code.
[[maybe_unused]] const bool kControllerLoader = [] {
    Engine::AssetDatabase::RegisterLoader(".controller", &LoadController);
    return true;
}();

}  // namespace

ENGINE_CONTENT_TYPE(Engine::AnimatorController) { type.Abstract(); }

// The controller goes through a getter and setter instead of a member pointer, so loading content
// assigns it by SetControllerAsset, just as code would. Speed is a plain field and is written
// directly.
ENGINE_CONTENT_TYPE(Engine::Animator) {
    type.Base<Engine::Component>()
        .Field("speed", &Engine::Animator::speed)
        .template Accessor<std::shared_ptr<Engine::AnimatorController>>(
            "Controller", [](const Engine::Animator& a) { return a.GetControllerAsset(); },
            [](Engine::Animator& a, std::shared_ptr<Engine::AnimatorController> c) { a.SetControllerAsset(std::move(c)); });
}
