/*
 * Runs the weapon holder, the player camera and the damage components through a few frames of a
 * small scene and checks what they did. Tests that need a game's own slots or camera choice
 * install their rules in the runtime's context before building the player and the part under test,
 * so the part meets those rules from its first frame. The holder writes the chosen slot's stats
 * into the player's weapon, which is where the tests read them back. The last test builds a
 * separate runtime with no rules installed, so nothing the fixture sets up can reach it.
 */
#include <memory>

#include "KitFixture.h"
#include "engine/Input.h"
#include "kit/KitRules.h"
#include "kit/PlayerCamera.h"
#include "kit/WeaponHolder.h"

namespace ws::kit::testing {
namespace {

// Rules of a game with two rifle slots and a pistol slot, that equips the second
// rifle and the pistol and counts the cameras it sees start.
class EquippingRules : public KitRules {
  public:
    // The magazine size of 3 acts as a marker. LoadEquipped never touches it, so finding it on the
    // armed weapon shows that a slot's stats start from these.
    WeaponStats DefaultWeapon() const override {
        WeaponStats stats;
        stats.damage = 10.0f;
        stats.magazineSize = 3;
        return stats;
    }
    // The 4 comes back as SlotCount() and includes index 0, which is not a usable slot: Slot(1) to
    // Slot(3) are valid, while Slot(0) and Slot(4) throw.
    WeaponSlotLayout SlotLayout() const override { return {4, 1, 3}; }
    // The slots must already be laid out when this runs, since Slot() throws outside its range.
    // Slot 1 stays uncarried, so a holder that simply took the first slot would fail the test.
    void LoadEquipped(WeaponHolder& holder) override {
        holder.Slot(2).carried = true;
        holder.Slot(2).stats.damage = 77.0f;
        holder.primarySlot = 2;
        holder.Slot(3).carried = true;
        holder.Slot(3).stats.damage = 150.0f;
    }
    void PlayerCameraStarted(PlayerCamera& camera) override {
        ++camerasStarted;
        camera.SetThirdPerson(true);
    }
    int camerasStarted = 0;
};

class RigPartsTest : public KitTest {
  protected:
    WeaponHolder& AddHolder(Player& player, bool carriesDefault = false) {
        WeaponHolder* holder = nullptr;
        Build([&](GameObject& root) {
            holder = &root.AddComponent<WeaponHolder>();
            holder->weapon = Handle<Weapon>(player.weapon);
            holder->carriesDefaultWeapon = carriesDefault;
        });
        return *holder;
    }
    // Call this before building the player. The returned reference outlives the local shared
    // pointer only while the context holds its own share.
    EquippingRules& InstallEquippingRules() {
        auto rules = std::make_shared<EquippingRules>();
        runtime.Context().Install<KitRules>(rules);
        return *rules;
    }
};

TEST_F(RigPartsTest, HolderLaysOutTheRulesSlotsAndArmsTheEquippedOnes) {
    InstallEquippingRules();
    Player player = MakePlayer();
    WeaponHolder& holder = AddHolder(player);
    Step();
    EXPECT_EQ(holder.SlotCount(), 4);
    EXPECT_EQ(holder.Selected(), 2);
    EXPECT_FLOAT_EQ(player.weapon->stats.damage, 77.0f);
    EXPECT_EQ(player.weapon->stats.magazineSize, 3) << "the rest of a slot's stats is the default weapon's";
    // Number keys are not slot numbers: with these rules Alpha2 picks slot 3 and Alpha1 picks slot
    // 2.
    runtime.Input().FeedKeyDown("Alpha2");
    Step();
    EXPECT_EQ(holder.Selected(), 3);
    EXPECT_FLOAT_EQ(player.weapon->stats.damage, 150.0f);
    runtime.Input().FeedKeyDown("Alpha1");
    Step();
    EXPECT_EQ(holder.Selected(), 2);
    EXPECT_THROW(holder.Slot(4), std::out_of_range);
    EXPECT_THROW(holder.Slot(0), std::out_of_range);
}

TEST_F(RigPartsTest, HolderCarriesTheDefaultWeaponOnlyWhenTold) {
    struct Case {
        bool carriesDefault;
        int selected;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.carriesDefault);
        Player player = MakePlayer();
        // A value unlike the default, so that a holder which left the weapon untouched would fail
        // the damage check below.
        player.weapon->stats.damage = 33.0f;
        WeaponHolder& holder = AddHolder(player, c.carriesDefault);
        Step();
        EXPECT_EQ(holder.Selected(), c.selected);
        // Armed or not, the weapon fires the rules' default until an equipped slot says otherwise.
        EXPECT_FLOAT_EQ(player.weapon->stats.damage, WeaponStats{}.damage);
    }
}

TEST_F(RigPartsTest, PlayerCameraTellsTheRulesOnceAndMovesBackInThirdPerson) {
    EquippingRules& rules = InstallEquippingRules();
    Player player = MakePlayer();
    auto* camera = &player.camera->gameObject().AddComponent<PlayerCamera>();
    const Vec3 eye = camera->transform().localPosition;
    // Three frames, so that a camera reporting its start every frame would be counted three times.
    Step(3);
    EXPECT_EQ(rules.camerasStarted, 1);
    EXPECT_TRUE(camera->IsThirdPerson());
    EXPECT_LT(camera->transform().localPosition.z, eye.z - 1.0f);
    camera->SetThirdPerson(false);
    Step();
    EXPECT_EQ(camera->transform().localPosition, eye);
}

TEST_F(RigPartsTest, WithoutTheGamesRulesTheKitKeepsNoScore) {
    Runtime plain{RuntimeOptions{}};
    DamageReceiver* receiver = nullptr;
    PlayerBody* body = nullptr;
    plain.Instantiate([&](GameObject& root) {
        receiver = &root.AddComponent<DamageReceiver>();
        receiver->hitPoints = 50.0f;
        body = &root.AddComponent<PlayerBody>();
    });
    EXPECT_FLOAT_EQ(receiver->hitPoints, 50.0f) << "no toughness bonus";
    // Both victims take more damage than they can survive, so the store is read after two deaths
    // that could have been scored.
    receiver->ApplyDamage(80.0f, Vec3(0, 0, 1), Vec3(0.0f), nullptr, true, false);
    body->ApplyDamage(500.0f, Vec3(0.0f));
    EXPECT_FALSE(receiver->IsAlive());
    EXPECT_TRUE(body->IsDead());
    EXPECT_TRUE(plain.Store().All().empty()) << "the kit names no store key";
}

}  // namespace
}  // namespace ws::kit::testing
