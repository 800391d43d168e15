// Buttons, the selected control, toggles and sliders driven by injected pointer events.

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace tavro_test;
using eng::Vec2;

class Controls : public UiFixture {
protected:
    int clicks = 0;
    eng::ui::Button& countedButton(Vec2 at) {
        auto& b = button("Button", at);
        b.onClick.add([this] { ++clicks; });
        return b;
    }
};

TEST_F(Controls, ButtonClicksOnPressAndReleaseOverIt) {
    countedButton({640, 360});
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
    tap({100, 100});  // beside it
    EXPECT_EQ(clicks, 1);
    press({640, 360});
    release({1000, 600});  // released away from it: no click
    frame();
    EXPECT_EQ(clicks, 1);
    press({1000, 600});
    release({640, 360});  // pressed elsewhere: no click either
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, HiddenCoveredOrNotInteractableButtonsDoNotReact) {
    auto& b = countedButton({640, 360});
    b.object().setActive(false);
    tap({640, 360});
    b.object().setActive(true);
    b.setInteractable(false);
    tap({640, 360});
    b.setInteractable(true);
    b.setEnabled(false);
    tap({640, 360});
    b.setEnabled(true);
    auto& cover = image("Cover", {640, 360}, {50, 50}, {0, 0, 0, 0.5f});  // drawn over the button
    tap({640, 360});
    EXPECT_EQ(clicks, 0);
    tap({700, 360});  // the uncovered part
    EXPECT_EQ(clicks, 1);
    cover.setRaycastTarget(false);  // a graphic that lets the pointer through
    tap({640, 360});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, PressedAndDisabledLooks) {
    auto& b = countedButton({640, 360});
    auto* img = b.object().getComponent<eng::ui::Image>();
    EXPECT_EQ(img->shownColor(), b.normalColor);
    press({640, 360});
    frame();
    EXPECT_EQ(img->shownColor(), b.pressedColor);
    release({640, 360});
    frame();
    EXPECT_EQ(img->shownColor(), b.normalColor);
    b.setInteractable(false);
    EXPECT_EQ(img->shownColor(), b.disabledColor);
}

TEST_F(Controls, SelectedIsTheControlPressedLast) {
    auto& a = button("A", {300, 300});
    auto& b = button("B", {900, 300});
    EXPECT_EQ(ui.selected(), nullptr);
    tap({300, 300});
    EXPECT_EQ(ui.selected(), &a);
    press({900, 300});
    frame();
    EXPECT_EQ(ui.selected(), &b);  // from the press on
    release({900, 300});
    tap({640, 700});
    EXPECT_EQ(ui.selected(), nullptr);
    tap({300, 300});
    eng::destroy(a.object());
    frame();
    EXPECT_EQ(ui.selected(), nullptr);  // a destroyed control reads as none
}

TEST_F(Controls, ToggleFlipsAndShowsItsMark) {
    auto& rt = element("Toggle", {640, 360}, {100, 100});
    rt.object().addComponent<eng::ui::Image>();
    auto& mark = image("Mark", {50, 50}, {60, 60}, {0, 0, 0, 1}, &rt.object());
    auto& t = rt.object().addComponent<eng::ui::Toggle>();
    t.setGraphic(&mark);
    std::vector<bool> seen;
    t.onValueChanged.add([&](bool on) { seen.push_back(on); });
    frame();
    EXPECT_TRUE(mark.enabled());
    tap({640, 360});
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(mark.enabled());
    tap({640, 360});  // the hidden mark does not block its own toggle
    EXPECT_TRUE(t.isOn());
    t.setIsOnWithoutNotify(false);
    t.setIsOn(false);  // no change, no event
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

class SliderTest : public UiFixture {
protected:
    eng::ui::Slider& slider = makeSlider();
    // A listener bound to an object and a member function, as the book's dialogs add them.
    struct Listener {
        std::vector<float> seen;
        void onChanged(float v) { seen.push_back(v); }
    } listener;
    std::vector<float>& seen = listener.seen;

    // 400 wide, from x 440 to 840, with a fill and a handle; values 0 to 10.
    eng::ui::Slider& makeSlider() {
        auto& rt = element("Slider", {640, 360}, {400, 40});
        rt.object().addComponent<eng::ui::Image>();
        auto& fill = element("Fill", {0, 0}, {0, 0}, &rt.object());
        fill.setAnchorMax({0, 1});
        auto& handle = element("Handle", {0, 20}, {20, 40}, &rt.object());
        auto& s = rt.object().addComponent<eng::ui::Slider>();
        s.setMaxValue(10);
        s.setFillRect(&fill);
        s.setHandleRect(&handle);
        return s;
    }
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongItsLength) {
    slider.onValueChanged.add(&listener, &Listener::onChanged);
    press({540, 360});  // a quarter along
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    moveTo({740, 200});  // dragging may leave the slider's height
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    moveTo({2000, 200});
    release({2000, 200});
    frame();
    EXPECT_FLOAT_EQ(slider.value(), 10);
    moveTo({440, 360});  // released: moving does nothing
    frame();
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10}));
    EXPECT_FLOAT_EQ(slider.fillRect()->anchorMax().x, 1);
    EXPECT_FLOAT_EQ(slider.handleRect()->anchorMin().x, 1);
}

TEST_F(SliderTest, ValueIsKeptInRangeAndWholeWhenAsked) {
    slider.setValue(-4);
    EXPECT_FLOAT_EQ(slider.value(), 0);
    slider.setValue(12);
    EXPECT_FLOAT_EQ(slider.value(), 10);
    slider.setWholeNumbers(true);
    slider.setValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.3f);
    slider.setMaxValue(2);  // the value follows a smaller range
    EXPECT_FLOAT_EQ(slider.value(), 2);
}

TEST_F(SliderTest, ListenersRemovedAndAddedBackDoNotFire) {
    slider.onValueChanged.add(&listener, &Listener::onChanged);
    int lambdaCalls = 0;
    auto token = slider.onValueChanged.add([&](float) { ++lambdaCalls; });
    // The way a dialog sets its sliders from stored settings without writing them back.
    slider.onValueChanged.remove(&listener, &Listener::onChanged);
    slider.onValueChanged.remove(token);
    slider.setValue(4);
    slider.onValueChanged.add(&listener, &Listener::onChanged);
    token = slider.onValueChanged.add([&](float) { ++lambdaCalls; });
    frame();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(lambdaCalls, 0);
    slider.setValue(4);  // no change: nothing raised
    EXPECT_TRUE(seen.empty());
    slider.setValue(6);
    EXPECT_EQ(seen, (std::vector<float>{6}));
    EXPECT_EQ(lambdaCalls, 1);
    slider.onValueChanged.clear();
    slider.setValue(1);
    EXPECT_EQ(seen.size(), 1u);
    slider.setValueWithoutNotify(9);
    EXPECT_FLOAT_EQ(slider.value(), 9);
}

}  // namespace
