/*
 * Registers the pool's template field and hands template copying and its error handling to
 * InstantiateTemplateRoot.
 */
#include "Scripts/Pool/PoolObject.h"

#include "Engine/Content/TypeBuilder.h"
#include "Scripts/Pool/PoolController.h"
#include "Scripts/Pool/TemplateRoot.h"

ENGINE_CONTENT_TYPE(PoolObject) { type.Base<Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO>().Field("PoolController", &PoolObject::PoolController); }

PoolController* PoolObject::InstantiatePool(Engine::SceneObject* parent) const {
    // `::PoolController` is the component type; the bare name is the template field.
    return InstantiateTemplateRoot<::PoolController>(PoolController, parent, *this, "PoolController");
}
