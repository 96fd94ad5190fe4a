#pragma once
// A class-wide (static) plain value that belongs to one run of the game. It puts
// itself on the list of such values where it is declared, and every run of the
// game (ClassWideValues) sets all of them back to the values they were declared
// with, so a value nobody remembered to reset cannot leak from one run into the next.
//
//   static ClassWide<int> rewardType;            // in the class
//   ClassWide<int> AdsManager::rewardType{0};    // in its .cpp: the value a run starts with
//
// It reads and writes as the value itself. Declaration and reset happen on the
// game's thread; the list itself is locked, so values may come and go (a test's
// own, a library's) while another thread starts a run.
namespace ws::game {

class ClassWideValue {
  public:
    ClassWideValue(const ClassWideValue&) = delete;
    ClassWideValue& operator=(const ClassWideValue&) = delete;

    // Every value declared so far goes back to its start.
    static void ResetAll();

  protected:
    ClassWideValue() = default;
    ~ClassWideValue() = default;
    // A value joins the list once it is whole and leaves it before it comes apart, so
    // a reset on another thread never meets half of one.
    void Enrol();
    void Withdraw();

  private:
    virtual void ResetToStart() = 0;
};

template <class T>
class ClassWide final : public ClassWideValue {
  public:
    explicit ClassWide(T start) : start_(start), value_(start) { Enrol(); }
    ~ClassWide() { Withdraw(); }

    ClassWide& operator=(const T& value) {
        value_ = value;
        return *this;
    }
    ClassWide& operator+=(const T& value) {
        value_ += value;
        return *this;
    }
    ClassWide& operator-=(const T& value) {
        value_ -= value;
        return *this;
    }
    operator const T&() const { return value_; }
    const T& Value() const { return value_; }
    const T& Start() const { return start_; }

  private:
    void ResetToStart() override { value_ = start_; }

    const T start_;
    T value_;
};

}  // namespace ws::game
