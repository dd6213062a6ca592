// What the hall may read of a buyer's name: the first name, never the surname.
#include "core/hall_name.h"

#include <gtest/gtest.h>

using namespace numora;

TEST(HallName, TheFirstNameAloneWhicheverWayTheNameWasTyped) {
    const struct { const char* buyer; const char* shown; } cases[] = {
        {"Marie Dupont", "Marie"},
        {"Jean-Pierre Morel", "Jean-Pierre"},
        {"DUPONT Marie", "Marie"},
        {"LEFÈVRE Hélène Rose", "Hélène Rose"},
        {"Émile ZOLA", "Émile"},
        {"  Marie  ", "Marie"},
        {"DUPONT", "DUPONT"},
        {"Marie", "Marie"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(hallFirstName(c.buyer), c.shown) << c.buyer;
}
