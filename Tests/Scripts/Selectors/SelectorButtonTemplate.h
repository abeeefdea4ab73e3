#pragma once
// The strip button template the selector tests write into their content: a button with its icon
// and padlock, as the shipped strips have.
namespace SelectorTests {

inline constexpr const char* kSelectorButtonTemplate = R"({"Class": "Template", "Root": {"Name": "Item",
    "Components": [{"Class": "RectTransform", "SizeDelta": [150, 150]},
                   {"Class": "Image", "RaycastTarget": true}, {"Class": "Button"}, {"Class": "Dugme", "Id": 2},
                   {"Class": "SelectorButton", "Dugme": 2, "Image": 3, "LockIcon": 4}],
    "Children": [{"Name": "Icon", "Components": [{"Class": "RectTransform"}, {"Class": "Image", "Id": 3, "Color": "#808080"}]},
                 {"Name": "Padlock", "Components": [{"Class": "RectTransform"}, {"Class": "Image", "Id": 4}]}]}})";

}  // namespace SelectorTests
