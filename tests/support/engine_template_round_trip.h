#pragma once
// The check that every registered component type survives the template path: made from a JSON
// template document, copied into a scene with its references re-pointed into the copy, written
// back as a document and read again unchanged. It walks the registry, so whatever a program
// registered (the engine's types, the game's) is covered by the same check.
#include <string>
#include <vector>

namespace fp::test {

// Runs the check for each registered type, reporting failures through GoogleTest with the
// type's name. Returns the names of the types checked. Call it inside an EngineTest.
std::vector<std::string> CheckEveryRegisteredTemplateRoundTrip();

}  // namespace fp::test
