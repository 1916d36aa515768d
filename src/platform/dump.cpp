// The JSON dump of a world and the field writer behind it.
#include <nlohmann/json.hpp>

#include "platform/fields.hpp"
#include "platform/world.hpp"

namespace rt {

// The object keeps its keys in the order they were first put, and putting a name again replaces
// its value in place. Starting as an object makes an empty Fields print as {} rather than null.
struct Fields::Impl {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
};

Fields::Fields() : impl_(std::make_unique<Impl>()) {}
Fields::~Fields() = default;

// JSON has no NaN or infinity: the library prints either as null.
void Fields::put(const char* name, double v) {
  impl_->j[name] = v;
}
void Fields::put(const char* name, int v) {
  impl_->j[name] = v;
}
void Fields::put(const char* name, std::int64_t v) {
  impl_->j[name] = v;
}
void Fields::put(const char* name, bool v) {
  impl_->j[name] = v;
}
void Fields::put(const char* name, const std::string& v) {
  impl_->j[name] = v;
}
void Fields::put(const char* name, const char* v) {
  impl_->j[name] = v;
}
// An empty optional is written as null, so the key is there either way.
void Fields::put(const char* name, const std::optional<double>& v) {
  if (v) {
    impl_->j[name] = *v;
  } else {
    impl_->j[name] = nullptr;
  }
}
void Fields::put(const char* name, const std::vector<double>& v) {
  impl_->j[name] = v;
}
// The nested object is copied as it stands; later puts into it do not show here.
void Fields::put(const char* name, const Fields& object) {
  impl_->j[name] = object.impl_->j;
}
// An id equal to noone becomes null and keeps its place, so the list 5, noone, 7 gives [5,null,7].
void Fields::put_ids(const char* name, const std::vector<InstanceId>& ids) {
  auto arr = nlohmann::ordered_json::array();
  for (InstanceId id : ids) {
    if (id == noone) {
      arr.push_back(nullptr);
    } else {
      arr.push_back(id);
    }
  }
  impl_->j[name] = arr;
}
std::string Fields::json() const {
  return impl_->j.dump();
}

std::string World::dump_json() const {
  nlohmann::ordered_json out;
  out["step"] = step_;
  out["room"] = room_name_;
  Fields globals;
  if (user_) user_->fields(globals);
  out["globals"] = globals.impl().j;
  auto list = nlohmann::ordered_json::array();
  for (const auto& p : instances_) {
    const Instance& i = *p;
    // Instances that are no longer alive can still be in the list; they are left out.
    if (!i.alive()) continue;
    nlohmann::ordered_json o;
    o["id"] = i.id();
    o["kind"] = kind_name(i.kind());
    o["x"] = i.x.get();
    o["y"] = i.y.get();
    if (sprites_->valid(i.sprite_index)) {
      o["sprite"] = sprites_->get(i.sprite_index).name;
    } else {
      o["sprite"] = nullptr;
    }
    o["frame"] = i.image_index;
    o["image_speed"] = i.image_speed.get();
    o["visible"] = i.visible;
    o["alpha"] = i.image_alpha;
    o["xscale"] = i.image_xscale;
    o["yscale"] = i.image_yscale;
    o["angle"] = i.image_angle;
    o["depth"] = i.depth.get();
    o["hspeed"] = i.hspeed.get();
    o["vspeed"] = i.vspeed.get();
    // Four numbers in braces make a JSON array, alarm 0 first.
    o["alarms"] = {i.alarm(0), i.alarm(1), i.alarm(2), i.alarm(3)};
    Fields own;
    i.fields(own);
    o["fields"] = own.impl().j;
    list.push_back(std::move(o));
  }
  out["instances"] = std::move(list);
  if (layer_) {
    Fields shown;
    layer_->fields(shown);
    // The overlay key appears only when the layer wrote at least one field.
    if (!shown.impl().j.empty()) out["overlay"] = shown.impl().j;
  }
  // Indented by one space a level, unlike the single line of Fields::json.
  return out.dump(1);
}

}  // namespace rt
