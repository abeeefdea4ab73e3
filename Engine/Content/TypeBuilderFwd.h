#pragma once

namespace Engine {

// For headers of template bases that describe themselves (`static void DescribeType(
// Engine::TypeBuilder<Self>&)`): the body only runs where TypeBuilder.h registers a class.
template <class T>
class TypeBuilder;

}  // namespace Engine
