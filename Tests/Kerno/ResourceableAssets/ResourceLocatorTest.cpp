/*
 * Tests loading and instantiating content by address instead of by path. The fixture writes
 * address assets, two templates, a data asset and a ResourceLocator file that maps an address, or
 * an ordered pair of them, to a location. The SORes and PrefRes fields of a loaded item hold such
 * addresses, and loading or instantiating through them leads to the content registered there. A
 * table covers the lookups that give nothing back, checking the result and the logged errors; the
 * other tests cover independent copies, pairs made at run time, unassigned references, unloading
 * and duplicate entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/TypeBuilder.h"
#include "Kerno/ResourceableAssets/DoubleTupleAddressResourceableTemplate.h"
#include "Kerno/ResourceableAssets/PrefRes.h"
#include "Kerno/ResourceableAssets/SORes.h"
#include "Kerno/ResourceableAssets/SingleAddressResourceableSO.h"
#include "Kerno/ResourceableAssets/SingleAddressResourceableTemplate.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace RA = Ombrix::Kerno::ResourceableAssets;

namespace {

class LocTile : public RA::SingleAddressResourceableSO {
public:
    int Size = 0;
};

class LocItem : public Engine::Asset {
public:
    RA::SORes<LocTile> Tile;
    RA::PrefRes<RA::SingleAddressResourceableTemplate> House;
    // Data/Item.json has no key for this field, so it stays unassigned.
    RA::PrefRes<RA::SingleAddressResourceableTemplate> Nothing;
};

}  // namespace

// The field strings must match the keys in the JSON written by the fixture.
ENGINE_CONTENT_TYPE(LocTile) { type.Base<RA::SingleAddressResourceableSO>().Field("Size", &LocTile::Size); }
ENGINE_CONTENT_TYPE(LocItem) {
    type.Base<Engine::Asset>().Field("Tile", &LocItem::Tile).Field("House", &LocItem::House).Field("Nothing", &LocItem::Nothing);
}

namespace {

class ResourceLocatorTest : public TestSupport::RuntimeFixture {
protected:
    ResourceLocatorTest() {
        Assets().SetContentRoot(content.Root());
        // Each name gets an address asset, but Unlisted has no entry in the locator, which makes
        // it an existing yet unregistered address.
        for (const char* a : {"House1", "Blue", "Red", "TileAddress", "Unlisted"}) {
            content.Write(std::string("Resources/Data/Items/") + a + ".json", R"({"Class": "ResourceableAddressAsset"})");
        }
        // The component repeats the address that the locator has for this template; a test
        // compares it with the address used to ask for the instance.
        content.Write("Resources/Templates/House1.json", R"({"Class": "Template", "Root": {"Name": "House1",
            "Components": [{"Class": "SingleAddressResourceableTemplate", "Address": "Data/Items/House1"}]}})");
        content.Write("Resources/Templates/BlueRed.json", R"({"Class": "Template", "Root": {"Name": "BlueRed",
            "Components": [{"Class": "DoubleTupleAddressResourceableTemplate", "TupleFirstAddress": "Data/Items/Blue",
                            "TuppleSecondAddress": "Data/Items/Red"}]}})");
        content.Write("Resources/Data/Resources/ResourceableSO/Tile.json",
                      R"({"Class": "LocTile", "Address": "Data/Items/TileAddress", "Size": 3})");
        // A single address is a string and a pair is an array of two, whose order counts: (Blue,
        // Red) is registered and (Red, Blue) is not.
        content.Write("Resources/ResourceLocator.json", R"({"Class": "ResourceLocator", "locationsForAssets": [
            {"location": "Templates/House1", "type": "Template", "address": "Data/Items/House1"},
            {"location": "Templates/BlueRed", "type": "Template", "address": ["Data/Items/Blue", "Data/Items/Red"]},
            {"location": "Data/Resources/ResourceableSO/Tile", "type": "DataAsset", "address": "Data/Items/TileAddress"}]})");
        // Tile and House name address assets, not the content itself: House goes from
        // Data/Items/House1 through the locator to Templates/House1.
        content.Write("Resources/Data/Item.json", R"({"Class": "LocItem", "Tile": "Data/Items/TileAddress", "House": "Data/Items/House1"})");
    }
public:
    // Public because the lambdas of the lookup table call Address from outside the class.
    Engine::AssetDatabase& Assets() { return runtime->GetService<Engine::AssetDatabase>(); }
    RA::ResourceAddress Address(const char* name) { return RA::ResourceAddress(Assets().Load<RA::ResourceableAddressAsset>(std::string("Data/Items/") + name)); }

protected:
    ContentTests::TempContent content;
    TestSupport::LogCapture log;
};

TEST_F(ResourceLocatorTest, ReferencesLoadAndInstantiateIndependentCopies) {
    auto item = Assets().Load<LocItem>("Data/Item");
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->Tile.IsAssigned());
    auto tile = item->Tile.Load();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->Size, 3);
    EXPECT_EQ(tile->GetAddress(), item->Tile.Address());
    Engine::SceneObject* left = Engine::SceneObject::Create("Left");
    Engine::SceneObject* right = Engine::SceneObject::Create("Right");
    auto* a = item->House.Instantiate(left->GetTransform(), false);
    auto* b = item->House.Instantiate(right->GetTransform(), false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetSceneObject()->GetParent(), left);
    EXPECT_EQ(b->GetSceneObject()->GetParent(), right);
    EXPECT_EQ(a->GetAddress(), item->House.Address());
    // Entries holds warnings as well as errors, so this asks for more than the absence of errors.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourceLocatorTest, APairBuiltAtRunTimeFindsTheTemplate) {
    RA::ResourceAddress pair(Address("Blue").First(), Address("Red").First());
    auto* t = RA::Resourceables::Instantiate<RA::DoubleTupleAddressResourceableTemplate>(pair, nullptr, false);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetAddress(), pair);
    // The same two assets the other way round form a different key, so Find gives null.
    RA::ResourceAddress reversed(Address("Red").First(), Address("Blue").First());
    EXPECT_EQ(RA::ResourceLocator::GlobalInstance()->Find(reversed), nullptr);
}

TEST_F(ResourceLocatorTest, AnUnassignedReferenceHasNoAddress) {
    auto item = Assets().Load<LocItem>("Data/Item");
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->Nothing.IsAssigned());
    // An unassigned reference throws instead of returning an empty address, so callers that are
    // not sure ask IsAssigned first.
    EXPECT_THROW(item->Nothing.Address(), std::logic_error);
}

struct LookupCase {
    const char* name;
    std::function<bool(ResourceLocatorTest&)> call;  // true when something came back
    // Compared with the whole list of logged errors, so an empty one demands silence at that
    // level.
    std::vector<std::string> errors;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class ResourceLocatorLookupTest : public ResourceLocatorTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ResourceLocatorLookupTest, ErrorsAndNone) {
    EXPECT_FALSE(GetParam().call(*this));
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), GetParam().errors);
}

// The first four rows have a null or unregistered address and log one error each. The last two use
// House1, which is registered: its template is not a LocTile, and its one component is not the
// double kind, so nothing comes back but no error is logged either.
INSTANTIATE_TEST_SUITE_P(
    Table, ResourceLocatorLookupTest,
    ::testing::Values(
        LookupCase{"LoadNull", [](ResourceLocatorTest&) { return RA::Resourceables::Load<LocTile>({}) != nullptr; },
                   {"Trying to load an asset with a NULL address"}},
        LookupCase{"InstantiateNull",
                   [](ResourceLocatorTest&) { return RA::Resourceables::Instantiate<Engine::SceneObject>({}, nullptr, false) != nullptr; },
                   {"Trying to instantiate an asset with a NULL address"}},
        LookupCase{"LoadUnregistered",
                   [](ResourceLocatorTest& t) { return RA::Resourceables::Load<LocTile>(t.Address("Unlisted")) != nullptr; },
                   {"Trying to load an asset with an address not registered in the Resourceable Assets Unlisted"}},
        LookupCase{"InstantiateUnregisteredPair",
                   [](ResourceLocatorTest& t) {
                       // Both assets exist, but they are registered as (Blue, Red), so the swapped
                       // pair is an address that the locator lacks.
                       RA::ResourceAddress pair(t.Address("Red").First(), t.Address("Blue").First());
                       return RA::Resourceables::Instantiate<Engine::SceneObject>(pair, nullptr, false) != nullptr;
                   },
                   {"Trying to instantiate an asset with an address not registered in the Resourceable Assets (Red, Blue)"}},
        LookupCase{"LocationOfAnotherKind",
                   [](ResourceLocatorTest& t) { return RA::Resourceables::Load<LocTile>(t.Address("House1")) != nullptr; }, {}},
        LookupCase{"TemplateWithoutTheComponent",
                   [](ResourceLocatorTest& t) {
                       return RA::Resourceables::Instantiate<RA::DoubleTupleAddressResourceableTemplate>(t.Address("House1"), nullptr,
                                                                                                       false) != nullptr;
                   },
                   {}}));

TEST_F(ResourceLocatorTest, UnloadUnusedReleasesLoadedContent) {
    // Ref gets the raw pointer, and the result of Load dies with this statement, so the test
    // itself keeps no owner. That the tile is still alive on the next line means that something
    // else holds it until the unload.
    Engine::Ref<LocTile> tile(RA::Resourceables::Load<LocTile>(Address("TileAddress")).get());
    EXPECT_TRUE(tile.IsAlive());
    RA::Resourceables::UnloadUnusedAssets();
    EXPECT_FALSE(tile.IsAlive());
    // The locator must still be available after an unload, or later lookups by address would have
    // nothing to search.
    EXPECT_NE(RA::ResourceLocator::GlobalInstance(), nullptr);
}

TEST_F(ResourceLocatorTest, ADuplicateAddressIsAContentError) {
    // Replaces the fixture's file before this test loads the locator; both entries claim Blue.
    content.Write("Resources/ResourceLocator.json", R"({"Class": "ResourceLocator", "locationsForAssets": [
        {"location": "A", "address": "Data/Items/Blue"}, {"location": "B", "address": "Data/Items/Blue"}]})");
    Assets().Load<RA::ResourceLocator>("ResourceLocator");
    // The index counts from zero, so [1] is the second entry, the one that finds Blue already
    // taken. The message shows the address by its asset's name and not by its path.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Resources/ResourceLocator.json: locationsForAssets[1].address: address Blue is registered twice"});
}

}  // namespace
