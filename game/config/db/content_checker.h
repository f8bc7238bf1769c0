#pragma once

#include <string>

// The check of the game's content files that the database's start-up runs before it opens anything. The
// content library sits above the database; the game's wiring provides the check to the run's services.
class ContentChecker {
public:
    virtual ~ContentChecker() = default;
    // The reason the content files cannot be used, or empty.
    virtual std::string Problems() = 0;
};
