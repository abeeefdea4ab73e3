#pragma once
#include <memory>

#include "Engine/Storage/KeyValueStore.h"

namespace Engine {

class Runtime;

// The runtime's key-value store, reached as Runtime::GetService<StorageService>().Store().
class StorageService {
public:
    static constexpr const char* kStoreFileName = "keyvalue.sqlite3";

    explicit StorageService(Runtime& runtime);
    ~StorageService();

    // The SQLite store in the data folder (DataFolder::FilePath(kStoreFileName)), opened on first use.
    KeyValueStore& Store();
    // Replaces the store, e.g. with one on another file.
    void SetStore(std::unique_ptr<KeyValueStore> store);

private:
    std::unique_ptr<KeyValueStore> store_;
};

}  // namespace Engine
