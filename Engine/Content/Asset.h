#pragma once
#include <string>

#include "Engine/Content/JsonFwd.h"
#include "Engine/Core/Object.h"

namespace Engine {

class LoadContext;

// Base of data assets read from JSON files under the resources folder. The file names the class
// ("Class") and sets its registered fields. Assets are owned by the AssetDatabase and shared by
// whoever holds them; unloading unused assets releases those nothing else holds.
class Asset : public Object {
public:
    Asset() = default;

    // The path inside the resources folder, without extension ("Settings/LevelFlowSettings").
    const std::string& GetPath() const { return path_; }

    // Reads the file's members; the default sets the registered fields.
    virtual void LoadFromJson(const Json& json, LoadContext& ctx);

private:
    friend class AssetDatabase;
    std::string path_;
};

// The text of a .txt file under the resources folder.
class TextAsset : public Asset {
public:
    std::string text;
};

}  // namespace Engine
