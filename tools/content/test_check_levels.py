#!/usr/bin/env python3
"""The variety check of check_levels.py finds what it is for (run by ctest as content_variety_rules)."""

import unittest

import check_levels


def layout(*waves):
    """A one-road level whose waves hold these enemy kinds (all at level 1)."""
    return {"BattlefieldId": 1, "Spawnings": [{"Position": 1, "Waves": [
        {"Interval": 3, "Enemies": [{"EnemyId": k, "Lv": 1} for k in wave]} for wave in waves]}]}


class VarietyTest(unittest.TestCase):
    def test_a_level_from_6_on_of_one_kind_is_named(self):
        errors = check_levels.variety_errors({5: layout([1, 1]), 6: layout([1, 1], [1])})
        self.assertEqual(len(errors), 1)
        self.assertIn("Levels/6.json", errors[0])
        self.assertIn("at least two", errors[0])

    def test_the_same_enemies_as_the_level_before_is_named_whatever_their_order_and_levels(self):
        before = layout([1, 2], [2])
        after = layout([2, 2, 1])
        after["Spawnings"][0]["Waves"][0]["Enemies"][0]["Lv"] = 3
        errors = check_levels.variety_errors({10: before, 11: after})
        self.assertEqual(len(errors), 1)
        self.assertIn("Levels/11.json: the same enemies as level 10", errors[0])

    def test_mixed_levels_that_differ_pass(self):
        self.assertEqual(check_levels.variety_errors({10: layout([1, 2]), 11: layout([1, 2, 2]), 12: layout([1, 3])}), [])


if __name__ == "__main__":
    unittest.main()
