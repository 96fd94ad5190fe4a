#pragma once
// The daily-reward calendar: one prize a day, claimed once, and a button that
// moves the calendar on a day for a rewarded advertisement. The game names the
// store keys it keeps its day, its claim and the player's gold in.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace ws {
class Text;
class Button;
}  // namespace ws

namespace ws::services {

class DailyRewardCalendar : public Component {
  public:
    static constexpr int kAdvanceDayRewardCode = 14;
    static constexpr std::array<int, 7> kPrizes{100, 200, 300, 400, 500, 750, 1000};

    static Handle<DailyRewardCalendar> instance;

    DailyRewardCalendar();
    void Awake() override;
    void Start() override;

    // Pays today's prize into the gold once and marks it claimed.
    void Claim();
    // The advance-day button: asks for a rewarded advertisement with code 14.
    void AdvanceDay();
    // Its grant: the calendar moves on by one day, whose prize is not claimed yet.
    void _AdvanceDay();

    int Day() const;  // 1 to 7
    bool ClaimedToday() const;
    int PrizeToday() const;

    // scene data
    struct StoreKeys {
        std::string gold;
        std::string day;
        std::string claimed;
    } storeKeys;
    Handle<Text> dayText;
    Handle<Text> prizeText;
    Handle<Button> claimButton;

  private:
    void Refresh();
    static const std::string& Checked(const std::string& key);
};

}  // namespace ws::services
