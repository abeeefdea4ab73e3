// The UI components as content sees them: their fields for scenes, templates and copies.
#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/HeldOrBorrowed.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/SpriteFieldTraits.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GrayscaleEffect.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerClickListener.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/ShinyEffect.h"
#include "Engine/UI/SoftMask.h"
#include "Engine/UI/StandaloneInputModule.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIParticleRenderer.h"
#include "Engine/UI/VerticalLayoutGroup.h"


namespace {

using namespace Engine;

// The lambda runs once while this file's statics are initialised; the bool is only there to give
// it somewhere to run. The strings are separate from the C++ identifiers, so renaming an
// enumerator leaves the content name alone, while editing a string changes what content must
// write. A new enumerator needs its own pair here, and the compiler does not point out a missing
// one.
const bool kEnumNames = [] {
    EnumNames<CanvasRenderMode>::Set({{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                      {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera}});
    EnumNames<CanvasScaleMode>::Set({{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                     {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    EnumNames<ImageType>::Set({{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    EnumNames<FillMethod>::Set({{"Horizontal", FillMethod::Horizontal},
                                {"Vertical", FillMethod::Vertical},
                                {"Radial90", FillMethod::Radial90},
                                {"Radial180", FillMethod::Radial180},
                                {"Radial360", FillMethod::Radial360}});
    EnumNames<TextAnchor>::Set({{"UpperLeft", TextAnchor::UpperLeft},
                                {"UpperCenter", TextAnchor::UpperCenter},
                                {"UpperRight", TextAnchor::UpperRight},
                                {"MiddleLeft", TextAnchor::MiddleLeft},
                                {"MiddleCenter", TextAnchor::MiddleCenter},
                                {"MiddleRight", TextAnchor::MiddleRight},
                                {"LowerLeft", TextAnchor::LowerLeft},
                                {"LowerCenter", TextAnchor::LowerCenter},
                                {"LowerRight", TextAnchor::LowerRight}});
    // "Overflow" is in this table and the next, and "Horizontal" is in both FillMethod and
    // StartAxis. Each enum has its own EnumNames specialisation, so a string has to be unique only
    // within its own table.
    EnumNames<HorizontalWrapMode>::Set({{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    EnumNames<VerticalWrapMode>::Set({{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    EnumNames<ButtonTransition>::Set({{"None", ButtonTransition::None}, {"ColorTint", ButtonTransition::ColorTint}});
    EnumNames<ScrollMovementType>::Set({{"Unrestricted", ScrollMovementType::Unrestricted},
                                        {"Elastic", ScrollMovementType::Elastic},
                                        {"Clamped", ScrollMovementType::Clamped}});
    // These three enums are nested in GridLayoutGroup, so Corner's "UpperLeft" and TextAnchor's
    // "UpperLeft" are different values of different types.
    EnumNames<GridLayoutGroup::Corner>::Set({{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                             {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                             {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                             {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
    EnumNames<GridLayoutGroup::StartAxis>::Set(
        {{"Horizontal", GridLayoutGroup::StartAxis::Horizontal}, {"Vertical", GridLayoutGroup::StartAxis::Vertical}});
    EnumNames<GridLayoutGroup::Constraint>::Set({{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                                 {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                                 {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
    EnumNames<EffectArea>::Set(
        {{"RectTransform", EffectArea::RectTransform}, {"Fit", EffectArea::Fit}, {"Character", EffectArea::Character}});
    EnumNames<EffectTimeMode>::Set({{"Scaled", EffectTimeMode::Scaled}, {"Unscaled", EffectTimeMode::Unscaled}});
    // The value says nothing about success; the lambda returns it because the bool needs an
    // initialiser.
    return true;
}();

}  // namespace

// All five values are bound as accessor pairs, so writes go through the setters instead of
// straight into members. AnchoredPosition is read with GetStoredAnchoredPosition but written with
// the ordinary setter; the two must agree on one value, or a copy would differ from its source.
ENGINE_CONTENT_TYPE(Engine::RectTransform) {
    using R = Engine::RectTransform;
    type.Base<Engine::Component>()
        .Property("AnchorMin", &R::GetAnchorMin, &R::SetAnchorMin)
        .Property("AnchorMax", &R::GetAnchorMax, &R::SetAnchorMax)
        .Property("Pivot", &R::GetPivot, &R::SetPivot)
        .Property("SizeDelta", &R::GetSizeDelta, &R::SetSizeDelta)
        .Property("AnchoredPosition", &R::GetStoredAnchoredPosition, &R::SetAnchoredPosition);
}
// These are bare members with no setter to announce a change, so code that depends on the sorting
// fields has to read their current values.
ENGINE_CONTENT_TYPE(Engine::Canvas) {
    using C = Engine::Canvas;
    type.Base<Engine::Component>()
        .Field("RenderMode", &C::renderMode)
        .Field("PlaneDistance", &C::planeDistance)
        .Field("SortingOrder", &C::sortingOrder)
        .Field("OverrideSorting", &C::overrideSorting);
}
ENGINE_CONTENT_TYPE(Engine::CanvasScaler) {
    using C = Engine::CanvasScaler;
    type.Base<Engine::Component>()
        .Field("ScaleMode", &C::scaleMode)
        .Field("ScaleFactor", &C::scaleFactor)
        .Field("ReferenceResolution", &C::referenceResolution)
        .Field("Match", &C::match);
}
// BlocksRaycasts belongs with UICanvasSystem::Raycast, which leaves out graphics that a canvas
// group blocks.
ENGINE_CONTENT_TYPE(Engine::CanvasGroup) {
    using C = Engine::CanvasGroup;
    type.Base<Engine::Component>()
        .Field("Alpha", &C::alpha)
        .Field("Interactable", &C::interactable)
        .Field("BlocksRaycasts", &C::blocksRaycasts)
        .Field("IgnoreParentGroups", &C::ignoreParentGroups);
}
// Abstract because content uses the derived types: Image, Text and UIParticleRenderer name this as
// their base and do not list Color or RaycastTarget again. Renaming either string therefore
// affects all three. Color goes through its accessors, while RaycastTarget is written directly.
ENGINE_CONTENT_TYPE(Engine::Graphic) {
    using G = Engine::Graphic;
    type.Base<Engine::Component>().Abstract().Property("Color", &G::GetColor, &G::SetColor).Field("RaycastTarget", &G::raycastTarget);
}
// FillAmount is the one entry here with accessors, so SetFillAmount sees each value that content
// writes. The other fill settings go straight into their members.
ENGINE_CONTENT_TYPE(Engine::Image) {
    using I = Engine::Image;
    type.Base<Engine::Graphic>()
        .Field("Sprite", &I::sprite)
        .Field("Type", &I::type)
        .Field("FillMethod", &I::fillMethod)
        .Field("FillOrigin", &I::fillOrigin)
        .Field("FillClockwise", &I::fillClockwise)
        .Property("FillAmount", &I::GetFillAmount, &I::SetFillAmount)
        .Field("PreserveAspect", &I::preserveAspect);
}
// The two overflow settings use different name tables: the horizontal one knows "Wrap" and
// "Overflow", the vertical one "Truncate" and "Overflow". "Wrap" is therefore not a name for the
// vertical setting.
ENGINE_CONTENT_TYPE(Engine::Text) {
    using T = Engine::Text;
    type.Base<Engine::Graphic>()
        .Field("Text", &T::text)
        .Field("FontPath", &T::fontPath)
        .Field("FontSize", &T::fontSize)
        .Field("Alignment", &T::alignment)
        .Field("HorizontalOverflow", &T::horizontalOverflow)
        .Field("VerticalOverflow", &T::verticalOverflow)
        .Field("LineSpacing", &T::lineSpacing);
}
// OnClick is a data member despite its capital letter, so it is bound with Field. Press is a
// function and is bound with Method, which makes it reachable by name; it is the only method
// registered among these components.
ENGINE_CONTENT_TYPE(Engine::Button) {
    using B = Engine::Button;
    type.Base<Engine::Component>()
        .Field("Interactable", &B::interactable)
        .Field("Transition", &B::transition)
        .Field("TargetGraphic", &B::targetGraphic)
        .Field("NormalColor", &B::normalColor)
        .Field("PressedColor", &B::pressedColor)
        .Field("DisabledColor", &B::disabledColor)
        .Field("OnClick", &B::OnClick)
        .Method("Press", &B::Press);
}
// "Horizontal" and "Vertical" are names of two separate fields here, unrelated to the enum names
// spelled the same way above. Both can be set at once.
ENGINE_CONTENT_TYPE(Engine::ScrollRect) {
    using S = Engine::ScrollRect;
    type.Base<Engine::Component>()
        .Field("Content", &S::content)
        .Field("Viewport", &S::viewport)
        .Field("Horizontal", &S::horizontal)
        .Field("Vertical", &S::vertical)
        .Field("MovementType", &S::movementType)
        .Field("Elasticity", &S::elasticity)
        .Field("Inertia", &S::inertia)
        .Field("DecelerationRate", &S::decelerationRate);
}
// Shared root of the horizontal, vertical and grid groups, so a changed name here reaches all
// three. Padding is four separate fields, which lets content set one side without the others.
ENGINE_CONTENT_TYPE(Engine::LayoutGroup) {
    using L = Engine::LayoutGroup;
    type.Base<Engine::Component>()
        .Abstract()
        .Field("PaddingLeft", &L::paddingLeft)
        .Field("PaddingRight", &L::paddingRight)
        .Field("PaddingTop", &L::paddingTop)
        .Field("PaddingBottom", &L::paddingBottom)
        .Field("ChildAlignment", &L::childAlignment);
}
// Middle layer for the two single-line groups. Spacing sits here and not in LayoutGroup because
// GridLayoutGroup registers its own Spacing member; moving this one up would give a grid the same
// name twice.
ENGINE_CONTENT_TYPE(Engine::HorizontalOrVerticalLayoutGroup) {
    using L = Engine::HorizontalOrVerticalLayoutGroup;
    type.Base<Engine::LayoutGroup>()
        .Abstract()
        .Field("Spacing", &L::spacing)
        .Field("ChildForceExpandWidth", &L::childForceExpandWidth)
        .Field("ChildForceExpandHeight", &L::childForceExpandHeight)
        .Field("ChildControlWidth", &L::childControlWidth)
        .Field("ChildControlHeight", &L::childControlHeight);
}
// Adds no names of its own. Its layout settings come from the two bases: five from LayoutGroup
// (four paddings and the alignment) and five from HorizontalOrVerticalLayoutGroup, ten in all.
ENGINE_CONTENT_TYPE(Engine::HorizontalLayoutGroup) { type.Base<Engine::HorizontalOrVerticalLayoutGroup>(); }
// The direction is fixed by the constructor and is not a field, so content picks it by choosing
// the type.
ENGINE_CONTENT_TYPE(Engine::VerticalLayoutGroup) { type.Base<Engine::HorizontalOrVerticalLayoutGroup>(); }
// Derives straight from LayoutGroup, so the ChildForceExpand and ChildControl settings do not
// exist for a grid.
ENGINE_CONTENT_TYPE(Engine::GridLayoutGroup) {
    using G = Engine::GridLayoutGroup;
    type.Base<Engine::LayoutGroup>()
        .Field("CellSize", &G::cellSize)
        .Field("Spacing", &G::spacing)
        .Field("StartCorner", &G::startCorner)
        .Field("StartAxis", &G::startAxis)
        .Field("Constraint", &G::constraint)
        .Field("ConstraintCount", &G::constraintCount);
}
// The two axes are independent switches, so one can be fitted while the other keeps its size.
ENGINE_CONTENT_TYPE(Engine::ContentSizeFitter) {
    using F = Engine::ContentSizeFitter;
    type.Base<Engine::Component>().Field("FitHorizontal", &F::fitHorizontal).Field("FitVertical", &F::fitVertical);
}
// There is nothing to set: the mask acts by being present on an object. It is still registered so
// that content can name the type.
ENGINE_CONTENT_TYPE(Engine::RectMask) { type.Base<Engine::Component>(); }
// Written through SetEffectFactor, unlike the ShinyEffect entry of the same name, which is a bare
// member.
ENGINE_CONTENT_TYPE(Engine::GrayscaleEffect) {
    using G = Engine::GrayscaleEffect;
    type.Base<Engine::Component>().Property("EffectFactor", &G::GetEffectFactor, &G::SetEffectFactor);
}
// The first entries shape the band and the later ones, from Play on, time its movement. Width,
// Rotation, Softness, Brightness and Gloss have counterparts in UIDrawEffects, where a width of 0
// means no band is drawn.
ENGINE_CONTENT_TYPE(Engine::ShinyEffect) {
    using S = Engine::ShinyEffect;
    type.Base<Engine::Component>()
        .Field("EffectFactor", &S::effectFactor)
        .Field("Width", &S::width)
        .Field("Rotation", &S::rotation)
        .Field("Softness", &S::softness)
        .Field("Brightness", &S::brightness)
        .Field("Gloss", &S::gloss)
        .Field("EffectArea", &S::effectArea)
        .Field("Play", &S::play)
        .Field("Duration", &S::duration)
        .Field("InitialPlayDelay", &S::initialPlayDelay)
        .Field("Loop", &S::loop)
        .Field("LoopDelay", &S::loopDelay)
        .Field("TimeMode", &S::timeMode);
}
ENGINE_CONTENT_TYPE(Engine::EventSystem) { type.Base<Engine::Component>().Field("DragThreshold", &Engine::EventSystem::dragThreshold); }
ENGINE_CONTENT_TYPE(Engine::StandaloneInputModule) { type.Base<Engine::Component>(); }
ENGINE_CONTENT_TYPE(Engine::PointerClickListener) { type.Base<Engine::Component>(); }
// The counterpart in UIDrawEffects is maskFade, where only a negative value means no mask; a fade
// of 0 still counts as one.
ENGINE_CONTENT_TYPE(Engine::SoftMask) { type.Base<Engine::Component>().Field("FadeWidth", &Engine::SoftMask::fadeWidth); }
// RaycastTarget is inherited from Graphic. The constructor turns it off, but that is only a
// default, and a value written by content afterwards replaces it.
ENGINE_CONTENT_TYPE(Engine::UIParticleRenderer) {
    type.Base<Engine::Graphic>().Field("Sprite", &Engine::UIParticleRenderer::sprite);
}
