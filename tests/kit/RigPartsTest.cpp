#include "KitFixture.h"
#include "engine/Input.h"
#include "kit/PlayerCamera.h"
#include "kit/WeaponHolder.h"

namespace ws::kit::testing {
namespace {

class RigPartsTest : public KitTest {
  protected:
    void TearDown() override {
        WeaponHolder::loadEquipped = nullptr;
        PlayerCamera::onStarted.clear();
        KitTest::TearDown();
    }
    WeaponHolder& AddHolder(Player& player) {
        WeaponHolder* holder = nullptr;
        Build([&](GameObject& root) {
            holder = &root.AddComponent<WeaponHolder>();
            holder->weapon = Handle<Weapon>(player.weapon);
        });
        return *holder;
    }
};

TEST_F(RigPartsTest, HolderArmsTheWeaponWithTheEquippedSlots) {
    runtime.Store().SetInt("LevelCount", 20);
    const WeaponStats level = WeaponStats::ForLevel(20);
    WeaponHolder::loadEquipped = [](WeaponHolder& holder) {
        holder.Slot(3).carried = true;
        holder.Slot(3).stats.damage = 77.0f;
        holder.primarySlot = 3;
        holder.Slot(9).carried = true;
        holder.Slot(9).stats.damage = 150.0f;
        holder.secondarySlot = 9;
    };
    Player player = MakePlayer();
    WeaponHolder& holder = AddHolder(player);
    Step();
    EXPECT_EQ(holder.Selected(), 3);
    EXPECT_FLOAT_EQ(player.weapon->stats.damage, 77.0f);
    EXPECT_EQ(player.weapon->stats.magazineSize, level.magazineSize);
    runtime.Input().FeedKeyDown("2");
    Step();
    EXPECT_EQ(holder.Selected(), 9);
    EXPECT_FLOAT_EQ(player.weapon->stats.damage, 150.0f);
    EXPECT_THROW(holder.Slot(14), std::out_of_range);
}

TEST_F(RigPartsTest, HolderWithNothingCarriedLeavesTheLevelWeapon) {
    runtime.Store().SetInt("LevelCount", 7);
    Player player = MakePlayer();
    WeaponHolder& holder = AddHolder(player);
    Step();
    EXPECT_EQ(holder.Selected(), 0);
    EXPECT_FLOAT_EQ(player.weapon->stats.damage, WeaponStats::ForLevel(7).damage);
}

TEST_F(RigPartsTest, PlayerCameraRunsItsStartHooksOnceAndMovesBackInThirdPerson) {
    int started = 0;
    PlayerCamera::onStarted.push_back([&](PlayerCamera& camera) {
        ++started;
        camera.SetThirdPerson(true);
    });
    Player player = MakePlayer();
    auto* camera = &player.camera->gameObject().AddComponent<PlayerCamera>();
    const Vec3 eye = camera->transform().localPosition;
    Step(3);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(camera->IsThirdPerson());
    EXPECT_LT(camera->transform().localPosition.z, eye.z - 1.0f);
    camera->SetThirdPerson(false);
    Step();
    EXPECT_EQ(camera->transform().localPosition, eye);
}

}  // namespace
}  // namespace ws::kit::testing
