#pragma once
// Storage of the tween pool (internal to engine/tween): one fixed record per tween and per
// sequence, reused through free lists so that starting a tween in steady play never allocates.
#include <array>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"

namespace Engine::TweenDetail {

using FloatSetter = InplaceFunction<void(float)>;
using ColorSetter = InplaceFunction<void(Color)>;
using Callback = InplaceFunction<void()>;

enum class TweenKind : uint8_t {
  Move,
  LocalMove,
  Jump,
  Scale,
  ScaleY,
  LocalRotate,
  Rotate,
  LookAt,
  Float,
  Color,
  DelayedCall,
};

enum class SlotState : uint8_t { Free, Active, Killed };

struct TweenSlot {
  uint32_t generation = 1;  ///< Bumped when killed, so old handles stop matching.
  SlotState state = SlotState::Free;
  TweenKind kind = TweenKind::DelayedCall;
  Ease ease = DefaultEase;
  bool realtime = false;  ///< Advances by unscaled time.
  bool autoKill = true;
  bool started = false;   ///< Start values captured (the delay is over).
  bool complete = false;  ///< Reached its end.
  bool inSequence = false;
  bool hasTarget = false;
  int32_t jumpCount = 1;
  float delay = 0.0f;      ///< Seconds before it starts.
  float duration = 0.0f;   ///< Seconds from start to end.
  float elapsed = 0.0f;    ///< Seconds since it was created, the delay included.
  float jumpPower = 0.0f;  ///< Height of each jump, metres.
  Ref<Object> target;
  Vector3 fromVector;
  Vector3 toVector;  ///< End value; for LookAt the world point, for the rotations Euler degrees.
  Vector3 up;        ///< LookAt's up vector.
  Quaternion fromRotation;
  Quaternion toRotation;
  float fromValue = 0.0f;
  float toValue = 0.0f;
  Color fromColor;
  Color toColor;
  FloatSetter floatSetter;
  ColorSetter colorSetter;
  Callback onComplete;
};

inline constexpr size_t MaxSequenceEntries = 16;

struct SequenceEntry {
  uint32_t tweenSlot = 0;
  uint32_t tweenGeneration = 0;  ///< 0 for an interval.
  float interval = 0.0f;         ///< Seconds, for an interval.
};

struct SequenceSlot {
  uint32_t generation = 1;
  SlotState state = SlotState::Free;
  bool realtime = false;
  bool complete = false;
  uint8_t count = 0;
  uint8_t next = 0;         ///< First entry not yet finished.
  float elapsed = 0.0f;     ///< Seconds since the sequence started.
  float entryStart = 0.0f;  ///< Sequence time at which entry `next` began.
  std::array<SequenceEntry, MaxSequenceEntries> entries{};
  Callback onComplete;
};

}  // namespace Engine::TweenDetail
