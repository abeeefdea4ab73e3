/*
 * Exposes a placement's three parts to content by name, and captures one from a transform's local
 * values, so it stays relative to the parent.
 */
#include "Scripts/Decoration/DecorationPosition.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Transform.h"

ENGINE_CONTENT_TYPE(DecorationPosition) {
    type.Field("Position", &DecorationPosition::Position).Field("Rotation", &DecorationPosition::Rotation).Field("Scale", &DecorationPosition::Scale);
}

DecorationPosition::DecorationPosition(const Engine::Transform& transform)
    : Position(transform.GetLocalPosition()), Rotation(transform.GetLocalRotation()), Scale(transform.GetLocalScale()) {}
