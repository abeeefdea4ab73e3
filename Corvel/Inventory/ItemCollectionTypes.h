/*
 * Holds the collection names as compile-time strings, each constant spelled like its text.
 * ItemCollectionRepository compares names exactly, including case, so a collection renamed in the
 * content needs the same change here; otherwise GetCollection returns null for it.
 */
#pragma once

namespace Ombrix::Corvel::Inventory {

// The names under which the game looks its item collections up.
struct ItemCollectionTypes {
    static constexpr const char* DecorationAssets = "DecorationAssets";
    static constexpr const char* DecorationCategories = "DecorationCategories";
    static constexpr const char* DecorationTabCategories = "DecorationTabCategories";
    static constexpr const char* Decorations = "Decorations";
    static constexpr const char* DecorationsPool = "DecorationsPool";
    static constexpr const char* DecorationsProps = "DecorationsProps";
    static constexpr const char* DecorationsYard = "DecorationsYard";
    static constexpr const char* EdgeMakingTilesProperties = "EdgeMakingTilesProperties";
    static constexpr const char* Houses = "Houses";
    static constexpr const char* Pools = "Pools";
    static constexpr const char* SagaHouses = "SagaHouses";
};

}  // namespace Ombrix::Corvel::Inventory
