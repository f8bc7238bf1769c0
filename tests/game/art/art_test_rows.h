/*
 * Gives tests a fixed art catalog made in memory from literal rows, so they depend on no CSV file;
 * each call builds a new one.
 */
#pragma once

#include "game/art/art_catalog.h"

namespace mf::test {

// The soldier and enemy kinds of the game's tables (docs/content.md), as the art kit reads them.
inline Art::Catalog GameTableCatalog() {
    // In a soldier row the fifth value is the id of the next row in its run and 0 ends the run: 1
    // leads to 2, 3, 4 and then 0, while the last value climbs from 1 to 4. Adding or removing a
    // row inside a run means changing the link of the row before it. Ids are unique only within
    // one list, as 1 is Swordsman in the first and Grunt in the second.
    return Art::Catalog::FromRows({{1, "Swordsman", false, false, 2, 1},
                                   {2, "Knight", false, false, 3, 2},
                                   {3, "Berserker", false, true, 4, 3},
                                   {4, "Titan", false, true, 0, 4},
                                   {21, "Archer", true, false, 22, 1},
                                   {22, "RobinHood", true, false, 23, 2},
                                   {23, "Apollo", true, false, 24, 3},
                                   {24, "Archon", true, false, 0, 4},
                                   {31, "BombMan", true, true, 32, 1},
                                   {32, "FireMage", true, true, 33, 2},
                                   {33, "IceMage", true, true, 34, 3},
                                   {34, "ElementalEnvoy", true, true, 0, 4}},
                                  {{1, "Grunt", 0, false},
                                   {2, "Runner", 0, false},
                                   {3, "Brute", 0, false},
                                   {4, "Shieldbearer", 0, false},
                                   {5, "Bat", 1, false},
                                   {6, "Gryphon", 1, false},
                                   {7, "Crab", 2, false},
                                   {8, "Serpent", 2, false},
                                   {20, "OgreChief", 0, true},
                                   {21, "Wyvern", 1, true},
                                   {22, "Kraken", 2, true},
                                   {23, "Overlord", 0, true}});
}

}  // namespace mf::test
