/*
 * Builds tweens that drive one property of a material, camera or UI element. Each method supplies
 * a small getter and setter to Make, which guards them with a Ref and hands them to the
 * TweenManager together with the end value and duration. No values are stored here: the getter
 * reads the property from the object and the setter writes it back. Methods that drive one
 * component of a larger value read the rest again at each write, so other code can change those
 * parts while the tween runs.
 */
#include "Engine/Tween/PropertyTweens.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

namespace Engine {
namespace {

// Getters and setters hold their object by Ref: the manager stops calling them once it is gone.
template <class O, class T, class Get, class Set>
Tween Make(O& object, Get get, Set set, T end, float duration) {
    // One Ref serves three uses: as the tween's target, and copied into both closures. They must
    // capture the Ref and not the reference parameter, since they run long after this call has
    // returned. With the object gone, the getter gives a default value and the setter does
    // nothing.
    Ref<O> ref(&object);
    return TweenManager::Get().To<T>(
        Ref<Object>(ref), [ref, get]() -> T { return ref ? get(*ref.Get()) : T{}; },
        [ref, set](T v) {
            if (ref) set(*ref.Get(), v);
        },
        end, duration);
}

}  // namespace

// The closures capture the property name by value, so the caller's string may be a temporary. All
// four colour channels are driven, alpha included.
Tween PropertyTweens::MaterialColor(Material& material, const Color& end, float duration, const std::string& property) {
    return Make<Material, Color>(
        material, [property](Material& m) { return m.GetColor(property); },
        [property](Material& m, Color c) { m.SetColor(property, c); }, end, duration);
}

Tween PropertyTweens::MaterialFloat(Material& material, const std::string& property, float end, float duration) {
    return Make<Material, float>(
        material, [property](Material& m) { return m.GetFloat(property); },
        [property](Material& m, float v) { m.SetFloat(property, v); }, end, duration);
}

// Each write takes the current colour and replaces only its alpha. If other code turns the
// material from red to blue halfway through, the fade goes on in blue.
Tween PropertyTweens::MaterialFade(Material& material, float endAlpha, float duration, const std::string& property) {
    return Make<Material, float>(
        material, [property](Material& m) { return m.GetColor(property).a; },
        [property](Material& m, float a) { m.SetColor(property, m.GetColor(property).WithAlpha(a)); }, endAlpha,
        duration);
}

Tween PropertyTweens::FieldOfView(Camera& camera, float end, float duration) {
    return Make<Camera, float>(
        camera, [](Camera& c) { return c.fieldOfView; }, [](Camera& c, float v) { c.fieldOfView = v; }, end, duration);
}

// This writes alpha too, so running it together with ImageFade on one image makes both write the
// same channel, and the later write in an update wins.
Tween PropertyTweens::ImageColor(Image& image, const Color& end, float duration) {
    return Make<Image, Color>(
        image, [](Image& i) { return i.GetColor(); }, [](Image& i, Color c) { i.SetColor(c); }, end, duration);
}

// Reads the colour again at each write, so a change of red, green or blue made during the fade is
// kept.
Tween PropertyTweens::ImageFade(Image& image, float endAlpha, float duration) {
    return Make<Image, float>(
        image, [](Image& i) { return i.GetColor().a; },
        [](Image& i, float a) { i.SetColor(i.GetColor().WithAlpha(a)); }, endAlpha, duration);
}

// The end value is passed on as given, with no range check at this level.
Tween PropertyTweens::FillAmount(Image& image, float end, float duration) {
    return Make<Image, float>(
        image, [](Image& i) { return i.GetFillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); }, end,
        duration);
}

// Drives the group's alpha field directly, without touching the colours of the elements.
Tween PropertyTweens::CanvasGroupFade(CanvasGroup& group, float endAlpha, float duration) {
    return Make<CanvasGroup, float>(
        group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; }, endAlpha,
        duration);
}

// Snapping is set on the tween that Make returns, before the caller gets the handle. Both axes are
// written together, so this competes with the single-axis versions on the same rect.
Tween PropertyTweens::AnchoredPosition(RectTransform& rect, const glm::vec2& end, float duration, bool snapping) {
    return Make<RectTransform, glm::vec2>(
               rect, [](RectTransform& r) { return r.GetAnchoredPosition(); },
               [](RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); }, end, duration)
        .SetSnapping(snapping);
}

// y is read at write time, not captured at creation. Writing x = 15 to a rect at (10, 20) gives
// (15, 20), and a simultaneous AnchoredPositionY tween keeps its own progress.
Tween PropertyTweens::AnchoredPositionX(RectTransform& rect, float end, float duration, bool snapping) {
    return Make<RectTransform, float>(
               rect, [](RectTransform& r) { return r.GetAnchoredPosition().x; },
               [](RectTransform& r, float v) { r.SetAnchoredPosition({v, r.GetAnchoredPosition().y}); }, end, duration)
        .SetSnapping(snapping);
}

// Mirror of AnchoredPositionX: x is read afresh at each write, so the two can run side by side
// with different durations or eases.
Tween PropertyTweens::AnchoredPositionY(RectTransform& rect, float end, float duration, bool snapping) {
    return Make<RectTransform, float>(
               rect, [](RectTransform& r) { return r.GetAnchoredPosition().y; },
               [](RectTransform& r, float v) { r.SetAnchoredPosition({r.GetAnchoredPosition().x, v}); }, end, duration)
        .SetSnapping(snapping);
}

// Both axes share one duration and ease. Use the two single-axis methods when they need to differ.
Tween PropertyTweens::ScrollPosition(ScrollRect& scroll, const glm::vec2& end, float duration) {
    return Make<ScrollRect, glm::vec2>(
        scroll, [](ScrollRect& s) { return s.GetNormalizedPosition(); },
        [](ScrollRect& s, glm::vec2 v) { s.SetNormalizedPosition(v); }, end, duration);
}

// Goes through the horizontal accessors alone, so this tween does not pass a vertical value at
// all.
Tween PropertyTweens::HorizontalScrollPosition(ScrollRect& scroll, float end, float duration) {
    return Make<ScrollRect, float>(
        scroll, [](ScrollRect& s) { return s.GetHorizontalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.SetHorizontalNormalizedPosition(v); }, end, duration);
}

Tween PropertyTweens::VerticalScrollPosition(ScrollRect& scroll, float end, float duration) {
    return Make<ScrollRect, float>(
        scroll, [](ScrollRect& s) { return s.GetVerticalNormalizedPosition(); },
        [](ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); }, end, duration);
}

}  // namespace Engine
