#pragma once
#include <string>

#include "Engine/Core/SceneObject.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/ResourceableAssets/PrefRes.h"

namespace Ombrix::Corvel::Levels {

class BasePhase;
class Level;

// The level controller as the phases see it.
class ILevelController {
public:
    virtual ~ILevelController() = default;

    // A copy of the template's hierarchy placed under the phase subject holder and put on the
    // blackboard; returns the copy's T (null when the copy has none).
    template <class T>
    T* InstantiateSubject(const T& templateComponent) {
        Engine::SceneObject* copy = InstantiateSubjectObject(*templateComponent.GetSceneObject());
        T* instance = copy ? copy->GetComponent<T>() : nullptr;
        if (instance != nullptr) GetLevelBlackboard().Add(instance);
        return instance;
    }
    // The same through a loadable template reference: instantiated with no parent, keeping its
    // world position, then placed under the holder.
    template <class T>
    T* InstantiateSubject(const Kerno::ResourceableAssets::PrefRes<T>& templateReference) {
        T* instance = templateReference.Instantiate(nullptr, true);
        if (instance == nullptr) return nullptr;
        PlaceSubject(*instance->GetSceneObject());
        GetLevelBlackboard().Add(instance);
        return instance;
    }
    // Puts the holder back to its starting placement and the object below it, local values kept.
    virtual void PlaceSubject(Engine::SceneObject& instance) = 0;
    // The copy, under the subject holder; not put on the blackboard.
    virtual Engine::SceneObject* InstantiateSubjectObject(const Engine::SceneObject& templateObject) = 0;
    virtual Kerno::BB::Blackboard& GetLevelBlackboard() = 0;

    virtual int GetCurrentGlobalLevelIndex() const = 0;
    virtual int GetDisplayableCurrentDay() const = 0;
    virtual int GetDisplayableCurrentLevel() const = 0;
    virtual int GetCurrentLevelInDayIndex() const = 0;
    virtual int GetCurrentDayIndex() const = 0;
    // Null before the first phase.
    virtual BasePhase* GetCurrentPhase() const = 0;
    virtual std::string GetCurrentLevelId() const = 0;
    virtual void LoadLevel(const Level* level, bool isSpecial) = 0;
    virtual void RestartLevel() = 0;
    virtual void CompletePhase() = 0;
    virtual void CompleteLevel(bool checkSpecial) = 0;
};

}  // namespace Ombrix::Corvel::Levels
