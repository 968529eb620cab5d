#pragma once
// The cafe's procedural look: the hot-chocolate machine (a body, a glass jar whose liquid rises
// by steps, a lid that swings open), its animation state machines, and the cafe table and chair
// models of each table level. Bright low-poly parts from the mesh builder.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/render/Mesh.h"
#include "game/cafe/MachineAnimation.h"

namespace Tavrin {

/// Liquid steps of one machine: one chocolate (and one cup) per step.
inline constexpr int32_t CafeMachineLiquidSteps = 4;

/// The names of the machine's states ("Idle", "Make", "Open").
MachineAnimation CafeMachineAnimationKeys();
/// The names of the liquid's states: one step per liquid slot, and "Fill".
LiquidAnimation CafeLiquidAnimationKeys();
/// Idle; Open swings the part "Lid" up and fires the make event; Make keeps it open and gives
/// the part "Body" a pulse.
std::shared_ptr<const Engine::AnimatorController> CafeMachineController();
/// Empty keeps the part "Liquid" low; step k rises to (k + 1) / steps of the jar.
std::shared_ptr<const Engine::AnimatorController> CafeLiquidController();

Engine::MeshPtr CafeMachineBodyMesh();
Engine::MeshPtr CafeMachineJarMesh();
Engine::MeshPtr CafeMachineLidMesh();
/// The liquid, with its base at the node's origin (so that scaling its height fills upwards).
Engine::MeshPtr CafeMachineLiquidMesh();
/// The station's counter top for a machine level (0: one machine, 1: two).
Engine::MeshPtr CafeStationBaseMesh(int32_t level);
/// Table and chair models per table level (0 or 1).
Engine::MeshPtr CafeTableMesh(int32_t level);
Engine::MeshPtr CafeChairMesh(int32_t level);

/// Height of the table top, where cups and trash stand. [m]
inline constexpr float CafeTableTopHeight = 0.78f;
/// Height of the station's counter top, where the machines stand. [m]
inline constexpr float CafeStationTopHeight = 0.9f;
/// Height of the machine's jar and of its liquid when full. [m]
inline constexpr float CafeJarHeight = 0.7f;

}  // namespace Tavrin
