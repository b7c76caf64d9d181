// Model records: bones with parents and rest poses, primitive parts, included models and aim
// chains. See Model.h for the meaning of every field.
#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationParsers.h"
#include "engine/animation/PoseMath.h"

namespace engine {
namespace {

using Json = AnimationJsonReader::Json;
using Pointer = AnimationJsonReader::Pointer;

// Walks the enumerators and compares each with ShapeName, so parsing accepts exactly the spelling
// that ShapeName produces. An enumerator missing from this list could never be read from a record.
std::optional<PrimitiveShape> ShapeFromName(std::string_view name) {
  for (PrimitiveShape shape :
       {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder})
    if (ShapeName(shape) == name) return shape;
  return std::nullopt;
}

// Reads position / rotation (Euler degrees) / scale of `object` into `pose`; absent fields keep
// the identity. Returns false when a field was reported.
bool ReadPose(AnimationJsonReader& reader, const Json& object, const Pointer& at, BonePose& pose) {
  // Problems go to the reader's shared list, which may already hold some, so success is judged by
  // whether the count grew during this call rather than by the list being empty.
  const std::size_t before = reader.errors().size();
  if (auto p = reader.Vec3(object, at, "position", false)) pose.position = *p;
  if (auto r = reader.Vec3(object, at, "rotation", false)) pose.rotation = QuatFromEulerDegrees(*r);
  if (auto s = reader.Vec3(object, at, "scale", false)) {
    // One component at or below zero rejects the whole scale, and the pose keeps the scale it came
    // in with.
    if (s->x <= 0.0f || s->y <= 0.0f || s->z <= 0.0f) reader.Error(at / "scale", "scale components must be above 0");
    else pose.scale = *s;
  }
  return reader.errors().size() == before;
}

// Requires `bone` to be in model.bones already, because the default part name is built from that
// bone's name. Problems are only reported: the part is still appended, so later parts are checked
// against its name, and ParseModel discards the model at the end.
void ParsePart(AnimationJsonReader& reader, const Json& json, const Pointer& at, int bone, Model& model) {
  if (!reader.ExpectObject(json, at)) return;
  reader.CheckKeys(json, at, {"name", "shape", "size", "position", "rotation", "material"});
  ModelPart part;
  part.bone = bone;
  // A part without a name gets the bone's name and its own index in the parts array: the second
  // part of bone "arm" becomes "arm.1". That name goes through the duplicate check too.
  part.name = reader.String(json, at, "name", false)
                  .value_or(fmt::format("{}.{}", model.bones[static_cast<std::size_t>(bone)].name, at.back()));
  if (model.FindPart(part.name)) reader.Error(at / "name", fmt::format("duplicate part name \"{}\"", part.name));
  // The shape is read before the size because the capsule rule below depends on it. After an
  // unknown shape the part stays a Box, so only the positive-size rule applies.
  if (auto shapeName = reader.String(json, at, "shape", true)) {
    if (auto shape = ShapeFromName(*shapeName)) part.shape = *shape;
    else reader.Error(at / "shape", fmt::format("unknown shape \"{}\" (box, sphere, capsule, cylinder)", *shapeName));
  }
  if (auto size = reader.Vec3(json, at, "size", true)) {
    // A capsule's height includes its caps, so it can't be shorter than it is wide: size (0.4,
    // 0.3, 0.4) is reported since 0.3 is below 0.4, while (0.4, 0.4, 0.4) passes.
    if (size->x <= 0.0f || size->y <= 0.0f || size->z <= 0.0f)
      reader.Error(at / "size", "size components must be above 0");
    else if (part.shape == PrimitiveShape::Capsule && size->y < std::max(size->x, size->z))
      reader.Error(at / "size", "a capsule's height (y) must be at least its diameter (x, z)");
    part.size = *size;
  }
  if (auto p = reader.Vec3(json, at, "position", false)) part.position = *p;
  if (auto r = reader.Vec3(json, at, "rotation", false)) part.rotation = QuatFromEulerDegrees(*r);
  if (auto material = reader.String(json, at, "material", true)) part.material = *material;
  model.parts.push_back(std::move(part));
}

void ParseBones(AnimationJsonReader& reader, const Json& json, const Pointer& at, Model& model) {
  if (!reader.ExpectArray(json, at)) return;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const Pointer bp = at / i;
    const Json& b = json[i];
    if (!reader.ExpectObject(b, bp)) continue;
    reader.CheckKeys(b, bp, {"name", "parent", "position", "rotation", "scale", "parts"});
    Bone bone;
    // A bone without a usable name gets a placeholder such as "#3", so parsing can go on and
    // report further problems in the same pass.
    bone.name = reader.String(b, bp, "name", true).value_or(fmt::format("#{}", i));
    if (model.FindBone(bone.name)) reader.Error(bp / "name", fmt::format("duplicate bone name \"{}\"", bone.name));
    // An explicit null parent is treated like an absent one and leaves the bone a root, with
    // parent -1.
    if (const Json* parent = reader.Member(b, bp, "parent", false); parent && !parent->is_null()) {
      if (auto name = reader.String(b, bp, "parent", false)) {
        // The bone itself is not in the model yet, so only bones listed earlier can be found. This
        // keeps every parent index lower than its child's and rules out a bone being its own
        // parent.
        if (auto index = model.FindBone(*name)) bone.parent = *index;
        else
          reader.Error(bp / "parent",
                       fmt::format("unknown bone \"{}\" (a parent must be listed before its children)", *name));
      }
    }
    ReadPose(reader, b, bp, bone.rest);
    // The bone is appended before its parts are read, since ParsePart looks it up by index, here
    // bones.size() - 1.
    model.bones.push_back(std::move(bone));
    if (const Json* parts = reader.Member(b, bp, "parts", false)) {
      if (reader.ExpectArray(*parts, bp / "parts"))
        for (std::size_t p = 0; p < parts->size(); ++p)
          ParsePart(reader, (*parts)[p], bp / "parts" / p, static_cast<int>(model.bones.size() - 1), model);
    }
  }
}

// Copies another model's bones, parts and aim chains to the end of this one, shifting their bone
// indices by the number of bones already present. Root bones of the included model are hung under
// `parent` and moved by the offset pose.
void ParseInclude(AnimationJsonReader& reader, const Json& json, const Pointer& at, Model& model,
                  AnimationLibrary& library) {
  if (!reader.ExpectObject(json, at)) return;
  reader.CheckKeys(json, at, {"model", "parent", "position", "rotation", "scale"});
  const std::optional<std::string> path = reader.String(json, at, "model", true);
  int parent = -1;
  // The parent may come from this model's own bones or from an earlier include, as both are in the
  // model by now. Without one, the included roots stay roots.
  if (auto name = reader.String(json, at, "parent", false)) {
    if (auto index = model.FindBone(*name)) parent = *index;
    else reader.Error(at / "parent", fmt::format("unknown bone \"{}\"", *name));
  }
  BonePose offset;
  ReadPose(reader, json, at, offset);
  // Checked only after the other fields have been read, so their problems are reported even when
  // the path is missing.
  if (!path) return;
  const LoadResult<Model> included = library.LoadModel(*path);
  if (!included.ok()) {
    reader.Error(at / "model", fmt::format("cannot include \"{}\"", *path));
    // The included model's own problems follow the summary line, so the cause shows up in the
    // including model's errors.
    reader.errors().Append(included.errors);
    return;
  }
  const Model& other = *included.value;
  const int base = static_cast<int>(model.bones.size());
  for (const Bone& source : other.bones) {
    if (model.FindBone(source.name)) {
      reader.Error(at / "model", fmt::format("bone \"{}\" of \"{}\" already exists", source.name, *path));
      continue;
    }
    Bone bone = source;
    // Only roots take the offset. Their descendants keep their local rest poses and follow through
    // the hierarchy, so offsetting them as well would apply it more than once.
    if (source.parent < 0) {
      bone.parent = parent;
      bone.rest = Compose(offset, source.rest);
    } else {
      // With 5 bones already present, an included bone whose parent was index 2 gets parent 7.
      bone.parent = source.parent + base;
    }
    model.bones.push_back(std::move(bone));
  }
  // Shifting by `base` is right only if every included bone was appended. One skipped duplicate
  // moves all later bones down by one, so parts and chains are left out rather than tied to wrong
  // bones.
  if (static_cast<int>(model.bones.size()) != base + static_cast<int>(other.bones.size())) return;
  for (ModelPart part : other.parts) {
    if (model.FindPart(part.name)) {
      reader.Error(at / "model", fmt::format("part \"{}\" of \"{}\" already exists", part.name, *path));
      continue;
    }
    part.bone += base;
    model.parts.push_back(std::move(part));
  }
  for (AimChain chain : other.aimChains) {
    if (model.FindAimChain(chain.name)) {
      reader.Error(at / "model", fmt::format("aim chain \"{}\" of \"{}\" already exists", chain.name, *path));
      continue;
    }
    // Links and tip are bone indices too, and need the same shift as the parts.
    for (AimChainLink& link : chain.links) link.bone += base;
    chain.tip += base;
    model.aimChains.push_back(std::move(chain));
  }
}

std::optional<int> BoneField(AnimationJsonReader& reader, const Json& json, const Pointer& at, std::string_view key,
                             const Model& model) {
  const std::optional<std::string> name = reader.String(json, at, key, true);
  if (!name) return std::nullopt;
  if (auto index = model.FindBone(*name)) return index;
  reader.Error(at / std::string(key), fmt::format("unknown bone \"{}\"", *name));
  return std::nullopt;
}

void ParseAimChain(AnimationJsonReader& reader, const Json& json, const Pointer& at, Model& model) {
  if (!reader.ExpectObject(json, at)) return;
  reader.CheckKeys(json, at, {"name", "links", "tip", "axis"});
  AimChain chain;
  chain.name = reader.String(json, at, "name", true).value_or("");
  if (!chain.name.empty() && model.FindAimChain(chain.name))
    reader.Error(at / "name", fmt::format("duplicate aim chain name \"{}\"", chain.name));
  // Stays true only while each entry has yielded a link that lies below the one before it. True
  // after the loop therefore also means chain.links is not empty, which the tip check relies on
  // when it calls back().
  bool valid = true;
  if (const Json* links = reader.Member(json, at, "links", true); links && reader.ExpectArray(*links, at / "links")) {
    if (links->empty()) {
      reader.Error(at / "links", "an aim chain needs at least one link");
      valid = false;
    }
    for (std::size_t i = 0; i < links->size(); ++i) {
      const Pointer lp = at / "links" / i;
      const Json& l = (*links)[i];
      if (!reader.ExpectObject(l, lp)) {
        valid = false;
        continue;
      }
      reader.CheckKeys(l, lp, {"bone", "weight", "maxAngle"});
      AimChainLink link;
      const std::optional<int> bone = BoneField(reader, l, lp, "bone", model);
      if (!bone) {
        valid = false;
        continue;
      }
      link.bone = *bone;
      // IsSelfOrDescendant also accepts the same bone, so equality is ruled out separately. Links
      // need not be direct children: a chain may skip the bones between two links.
      if (!chain.links.empty() &&
          (link.bone == chain.links.back().bone || !model.IsSelfOrDescendant(link.bone, chain.links.back().bone))) {
        reader.Error(lp / "bone", "each link must lie below the link before it");
        valid = false;
      }
      link.weight = reader.Number(l, lp, "weight", false).value_or(1.0f);
      if (link.weight < 0.0f || link.weight > 1.0f) reader.Error(lp / "weight", "weight must be within 0..1");
      link.maxAngle = reader.Number(l, lp, "maxAngle", false).value_or(90.0f);
      if (link.maxAngle < 0.0f || link.maxAngle > 180.0f)
        reader.Error(lp / "maxAngle", "maxAngle must be within 0..180 degrees");
      chain.links.push_back(link);
    }
  } else {
    valid = false;
  }
  if (const std::optional<int> tip = BoneField(reader, json, at, "tip", model)) {
    chain.tip = *tip;
    // Here equality is allowed, so the tip may be the last link itself.
    if (valid && !model.IsSelfOrDescendant(chain.tip, chain.links.back().bone))
      reader.Error(at / "tip", "the tip must be the last link or lie below it");
  }
  if (auto axis = reader.Vec3(json, at, "axis", false)) {
    // The length test comes first because normalizing a near-zero vector would divide by almost
    // nothing. Other lengths are accepted: (0, 0, 2) is stored as (0, 0, 1).
    if (glm::length(*axis) < 1e-6f) reader.Error(at / "axis", "axis must not be zero");
    else chain.axis = glm::normalize(*axis);
  }
  model.aimChains.push_back(std::move(chain));
}

}  // namespace

// Runs in a fixed order: own bones, then includes, then aim chains, since includes attach to own
// bones and chains may name bones from either. Parsing continues past most problems to collect
// them all, and returns null if any were added.
std::shared_ptr<Model> ParseModel(AnimationJsonReader& reader, const Json& json, AnimationLibrary& library) {
  const std::size_t before = reader.errors().size();
  const Pointer root;
  if (!reader.ExpectObject(json, root)) return nullptr;
  reader.CheckKeys(json, root, {"name", "bones", "include", "aimChains"});
  auto model = std::make_shared<Model>();
  model->name = reader.String(json, root, "name", true).value_or("");
  if (const Json* bones = reader.Member(json, root, "bones", true)) ParseBones(reader, *bones, root / "bones", *model);
  if (const Json* includes = reader.Member(json, root, "include", false);
      includes && reader.ExpectArray(*includes, root / "include"))
    for (std::size_t i = 0; i < includes->size(); ++i)
      ParseInclude(reader, (*includes)[i], root / "include" / i, *model, library);
  if (const Json* chains = reader.Member(json, root, "aimChains", false);
      chains && reader.ExpectArray(*chains, root / "aimChains"))
    for (std::size_t i = 0; i < chains->size(); ++i)
      ParseAimChain(reader, (*chains)[i], root / "aimChains" / i, *model);
  // Tested after the includes, so an empty bones array is accepted when an include supplies bones.
  // It is skipped when something else was reported, which may be why there are none.
  if (model->bones.empty() && reader.errors().size() == before)
    reader.Error(root / "bones", "a model needs at least one bone");
  if (reader.errors().size() != before) return nullptr;
  return model;
}

}  // namespace engine
