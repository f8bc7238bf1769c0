#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable name of a type: "Game::Battle::Battlefield" for the full name, "Battlefield" for the simple
// one (what templates, pools and singleton objects are named after).
std::string FullTypeName(const std::type_info& type);
std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
    static const std::string name = SimpleTypeName(typeid(T));
    return name;
}

}  // namespace engine
