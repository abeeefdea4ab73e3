/*
 * Builds a row of phase markers from a list of level phases and checks which phases get one, how
 * the markers change and when the row shows. The fixture writes marker templates to disk, rescans
 * the content and loads them, then puts the row and its holder into a scene. A test adds phases
 * through the fixture's helper, which collects them in order, and passes that list to Setup.
 * SetCurrent and SetCompleted come after Setup, because they act on markers it has made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Corvel/Levels/LevelPhase.h"
#include "Corvel/UI/LevelPhaseIndicator.h"
#include "Corvel/UI/LevelPhaseProgress.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Tests/Corvel/CorvelTestContent.h"

namespace {

using Ombrix::Corvel::Levels::LevelPhase;
using Ombrix::Corvel::UI::LevelPhaseIndicator;
using Ombrix::Corvel::UI::LevelPhaseProgress;

// A timed phase that may skip itself.
class RowPhase : public LevelPhase {
public:
    // The answer given to the skip question. Setup leaves out a phase that answers true even when
    // it shows an indicator.
    bool Skips = false;
    // Counts the injections so that a test can tell whether Setup prepared this phase before
    // asking if it skips.
    int injections = 0;
    void InjectFromBB() override { ++injections; }
    bool ShouldSkipPhase() override { return Skips; }
    // The co_return makes this a coroutine that ends at once, so entering the phase takes no time.
    Engine::Routine OnEnter() override { co_return; }
};

}  // namespace

ENGINE_CONTENT_TYPE(RowPhase) { type.Base<LevelPhase>(); }

namespace {

// A marker: background and highlight images; the custom one is told apart by its name.
std::string MarkerJson(const char* name) {
    // The two image fields refer to components by Id: 1 is the image on Background and 2 the one
    // on Highlight. Background starts without a sprite, which is what lets Completed() recognise a
    // finished marker.
    return std::string(R"({"Class": "Template", "Root": {"Name": ")") + name + R"(",
        "Components": [{"Class": "LevelPhaseIndicator", "IndicatorBackgroundImage": 1, "CurrentPhaseIndicatorImage": 2,
                        "CompletedPhaseSprite": "Textures/Done"}],
        "Children": [{"Name": "Background", "Components": [{"Class": "Image", "Id": 1}]},
                     {"Name": "Highlight", "Components": [{"Class": "Image", "Id": 2}]}]}})";
}

class LevelPhaseProgressTest : public CorvelTests::RunFixture {
protected:
    // The files must exist before Rescan, and Rescan must come before the loads. Asset names drop
    // the Resources folder and the extension, so Resources/UI/Marker.json is loaded as UI/Marker.
    LevelPhaseProgressTest() {
        static const unsigned char white[4] = {255, 255, 255, 255};
        content.WritePng("Resources/Textures/Done.png", 1, 1, white);
        content.Write("Resources/UI/Marker.json", MarkerJson("Marker"));
        content.Write("Resources/UI/CustomMarker.json", MarkerJson("CustomMarker"));
        Rescan();
        auto& assets = runtime->GetService<Engine::AssetDatabase>();
        row = Engine::SceneObject::Create("PhaseRow")->AddComponent<LevelPhaseProgress>();
        // The holder is a child of the row, so hiding it hides the markers while the row's own
        // object stays active.
        holder = Engine::SceneObject::Create("Indicators", row->GetSceneObject());
        row->IndicatorsHolder = Engine::Ref<Engine::SceneObject>(holder);
        row->LevelPhaseIndicatorTemplate = assets.Load<Engine::Template>("UI/Marker");
        custom = assets.Load<Engine::Template>("UI/CustomMarker");
        // EXPECT and not ASSERT: the fatal form returns from the function, which a constructor
        // does not allow.
        EXPECT_NE(row->LevelPhaseIndicatorTemplate, nullptr);
        EXPECT_NE(custom, nullptr);
    }

    // Appends to phases, so the order of the calls is the phase order that Setup sees.
    RowPhase* Phase(const char* name, bool indicator, bool skipOnRestart = false, bool skips = false) {
        auto* p = Engine::SceneObject::Create(name)->AddComponent<RowPhase>();
        p->ShowIndicator = indicator;
        p->SkipWhenRestart = skipOnRestart;
        p->Skips = skips;
        phases.push_back(p);
        return p;
    }

    // False also when the phase has no marker, so a false result alone does not prove that a
    // marker exists.
    bool Highlighted(const LevelPhase* p) const {
        LevelPhaseIndicator* i = row->GetIndicator(p);
        // Reads the highlight object's own flag, which gives the marker's state even while the
        // holder is hidden.
        return i != nullptr && i->CurrentPhaseIndicatorImage.Get()->GetSceneObject()->IsActiveSelf();
    }
    bool Completed(const LevelPhase* p) const {
        LevelPhaseIndicator* i = row->GetIndicator(p);
        return i != nullptr && i->IndicatorBackgroundImage.Get()->sprite.IsSet();
    }

    LevelPhaseProgress* row = nullptr;
    Engine::SceneObject* holder = nullptr;
    std::shared_ptr<Engine::Template> custom;
    // Holds base pointers because this is the list handed to Setup.
    std::vector<LevelPhase*> phases;
};

TEST_F(LevelPhaseProgressTest, MarkersForPhasesThatShowOneAndDoNotSkipInPhaseOrder) {
    RowPhase* load = Phase("Load", false);
    RowPhase* dig = Phase("Dig", true);
    RowPhase* tiles = Phase("Tiles", true, /*skipOnRestart=*/true);
    Phase("Flash", false);
    RowPhase* fill = Phase("Fill", true);
    RowPhase* tally = Phase("Tally", true);

    // Four of the six phases show an indicator: Dig, Tiles, Fill and Tally. The second argument is
    // false, so skipOnRestart on Tiles has no effect yet.
    row->Setup(phases, false);
    EXPECT_EQ(row->IndicatorCount(), 4u);
    // Setup leaves the row hidden; it first appears when SetCurrent gets a phase that shows an
    // indicator.
    EXPECT_FALSE(holder->IsActiveSelf());
    EXPECT_EQ(load->injections, 0);  // never asked whether it skips
    EXPECT_EQ(dig->injections, 1);
    ASSERT_EQ(holder->GetChildCount(), 4u);
    EXPECT_EQ(holder->GetChild(0), row->GetIndicator(dig)->GetSceneObject());
    EXPECT_EQ(holder->GetChild(3), row->GetIndicator(tally)->GetSceneObject());
    for (const LevelPhase* p : {static_cast<LevelPhase*>(dig), static_cast<LevelPhase*>(tiles), static_cast<LevelPhase*>(fill)}) {
        EXPECT_FALSE(Highlighted(p));
    }

    // As a restart, the same list loses Tiles: 4 - 1 = 3. The count also shows that a second Setup
    // replaces the earlier markers, since adding to them would give 7.
    row->Setup(phases, true);
    EXPECT_EQ(row->IndicatorCount(), 3u);
    EXPECT_EQ(row->GetIndicator(tiles), nullptr);
}

TEST_F(LevelPhaseProgressTest, ThePhasePassedDecidesWhetherTheRowShowsAndMarkersMoveOn) {
    RowPhase* dig = Phase("Dig", true);
    RowPhase* flash = Phase("Flash", false);
    RowPhase* fill = Phase("Fill", true);
    // Wants an indicator but skips itself, so Setup counts two markers and not three.
    Phase("Skipped", true, false, /*skips=*/true);
    row->Setup(phases, false);
    EXPECT_EQ(row->IndicatorCount(), 2u);

    row->SetCurrent(dig);
    EXPECT_TRUE(holder->IsActiveSelf());
    EXPECT_TRUE(Highlighted(dig));

    row->SetCompleted(dig);
    // Flash shows no indicator, so the whole row hides. The markers still change underneath: Dig
    // is completed and loses its highlight.
    row->SetCurrent(flash);
    EXPECT_FALSE(holder->IsActiveSelf());
    EXPECT_TRUE(Completed(dig));
    EXPECT_FALSE(Highlighted(dig));

    // Flash has no marker, so completing it must be harmless and leave Dig's completed state
    // alone.
    row->SetCompleted(flash);
    row->SetCurrent(fill);
    EXPECT_TRUE(holder->IsActiveSelf());
    EXPECT_TRUE(Completed(dig));
    EXPECT_TRUE(Highlighted(fill));
    EXPECT_FALSE(Completed(fill));
}

TEST_F(LevelPhaseProgressTest, ACustomMarkerIsUsedWhenGivenAndTheDefaultOtherwise) {
    RowPhase* own = Phase("Own", true);
    own->HasCustomIndicator = true;
    own->CustomPhaseIndicatorTemplate = custom;
    // Asks for a custom marker but gives no template, which must fall back to the row's default.
    // The name of the created object tells which template was used.
    RowPhase* missing = Phase("Missing", true);
    missing->HasCustomIndicator = true;
    row->Setup(phases, false);
    EXPECT_EQ(row->GetIndicator(own)->GetSceneObject()->GetName(), "CustomMarker");
    EXPECT_EQ(row->GetIndicator(missing)->GetSceneObject()->GetName(), "Marker");
}

TEST_F(LevelPhaseProgressTest, WithoutAHolderSetupIsAnErrorAndBuildsNothing) {
    // Undoes what the constructor set. Setup then logs an error with the row's object name and
    // returns without markers, although Dig would otherwise get one.
    row->IndicatorsHolder = {};
    Phase("Dig", true);
    row->Setup(phases, false);
    EXPECT_EQ(row->IndicatorCount(), 0u);
    EXPECT_TRUE(log.Contains("LevelPhaseProgress 'PhaseRow' has no IndicatorsHolder"));
}

}  // namespace
