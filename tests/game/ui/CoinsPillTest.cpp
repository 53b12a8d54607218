// The balance pill: a long balance shrinks to stay on one line inside the pill.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/MenuWidgets.h"
#include "tests/game/ui/MenuFixture.h"

namespace zorvane::test {
namespace {

class CoinsPillTest : public MenuUiTest {};

TEST_F(CoinsPillTest, ALongBalanceStaysOnOneLine) {
    zv::Text* count = MenuWidgets::CoinsPill(Canvas(), MenuColors::Ink, "Coin");
    struct Case {
        const char* balance;
        bool shrinks;
    };
    const Case cases[] = {{"100", false}, {"99999", false}, {"1234567", true}, {"123456789", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        count->SetText(c.balance);
        Frames(1);
        EXPECT_EQ(count->Layout().lineCount, 1);
        // The width at the nominal size, scaled to the size used.
        EXPECT_LE(count->PreferredSize().x * static_cast<float>(count->CurrentFontSize()) / 50.0f, 222.0f)
            << "inside the pill";
        if (c.shrinks)
            EXPECT_LT(count->CurrentFontSize(), 50);
        else
            EXPECT_EQ(count->CurrentFontSize(), 50);
    }
}

}  // namespace
}  // namespace zorvane::test
