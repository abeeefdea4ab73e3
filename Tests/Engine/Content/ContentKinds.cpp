/*
 * Registers the test classes and their members by name, so that scene and asset JSON can create
 * them, fill them and write them back. Members declared on a base are reached through the Base
 * call: a KindCircle takes Size from KindShape as well as its own Radius.
 */
#include "Tests/Engine/Content/ContentKinds.h"

#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"

using namespace ContentTests;

// The constant exists so that its initialiser runs during static initialisation and registers the
// names that State is read and written with.
[[maybe_unused]] static const bool kMoodNames = Engine::EnumNames<Mood>::Set({{"Calm", Mood::Calm}, {"Busy", Mood::Busy}});

ENGINE_CONTENT_TYPE(KindAsset) { type.Base<Engine::Asset>().Field("Value", &KindAsset::Value); }
ENGINE_CONTENT_TYPE(KindRecord) {
    type.Field("Label", &KindRecord::Label).Field("Weight", &KindRecord::Weight).Field("Target", &KindRecord::Target);
}
ENGINE_CONTENT_TYPE(KindShape) { type.Base<Engine::Object>().Field("Size", &KindShape::Size); }
ENGINE_CONTENT_TYPE(KindCircle) { type.Base<KindShape>().Field("Radius", &KindCircle::Radius); }
// Flag has to stay the first field, since the inspector test expects it at the front. Limit goes
// through its accessors because limit_ is private. Derived has a getter and no setter, so content
// that sets it gets a read-only error.
ENGINE_CONTENT_TYPE(KindHolder) {
    type.Base<Engine::Component>()
        .Field("Flag", &KindHolder::Flag)
        .Field("Count", &KindHolder::Count)
        .Field("Ratio", &KindHolder::Ratio)
        .Field("Text", &KindHolder::Text)
        .Field("State", &KindHolder::State)
        .Field("V2", &KindHolder::V2)
        .Field("V3", &KindHolder::V3)
        .Field("V4", &KindHolder::V4)
        .Field("Turn", &KindHolder::Turn)
        .Field("Tint", &KindHolder::Tint)
        .Field("Curve", &KindHolder::Curve)
        .Field("Numbers", &KindHolder::Numbers)
        .Field("Others", &KindHolder::Others)
        .Field("Named", &KindHolder::Named)
        .Field("PerClass", &KindHolder::PerClass)
        .Field("Friend", &KindHolder::Friend)
        .Field("Peer", &KindHolder::Peer)
        .Field("Data", &KindHolder::Data)
        .Field("Kind", &KindHolder::Kind)
        .Field("Shape", &KindHolder::Shape)
        .Field("Record", &KindHolder::Record)
        .Field("OnValue", &KindHolder::OnValue)
        .Property("Limit", &KindHolder::GetLimit, &KindHolder::SetLimit)
        .Property("Derived", &KindHolder::GetDerived)
        .Method("Receive", &KindHolder::Receive)
        .Method("Ping", &KindHolder::Ping);
}
