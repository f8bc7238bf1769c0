/*
 * Numbers objects from 1 up and, on destruction, clears the record their handles share.
 */
#include "engine/core/object.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object(std::string name)
    : life_(std::make_shared<detail::Life>(detail::Life{this})), name_(std::move(name)), id_(nextInstanceId++) {}

Object::~Object() { life_->object = nullptr; }

}  // namespace engine
