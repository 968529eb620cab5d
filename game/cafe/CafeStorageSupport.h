#pragma once
// What the cafe storages share: the machine record they save their counts in, and item heights.
namespace Engine {
class Application;
}

namespace Tavrin {

class CafeMachineData;
class ObjectData;

/// The running cafe's machine record, or nullptr before the cafe has started.
CafeMachineData* RunningMachineRecord();
/// Full height (metres) of the definition's item mesh; 0 when the mesh is not known.
float ItemMeshHeight(Engine::Application& app, const ObjectData& definition);

}  // namespace Tavrin
