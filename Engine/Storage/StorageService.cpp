/*
 * Creates the SQLite store on the first Store call unless SetStore came first; replacing a store
 * destroys the old one and ends references to it.
 */
#include "Engine/Storage/StorageService.h"

#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/SqliteKeyValueStore.h"

namespace Engine {

StorageService::StorageService(Runtime&) {}

StorageService::~StorageService() = default;

KeyValueStore& StorageService::Store() {
    if (!store_) store_ = std::make_unique<SqliteKeyValueStore>(DataFolder::FilePath(kStoreFileName));
    return *store_;
}

void StorageService::SetStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

}  // namespace Engine
