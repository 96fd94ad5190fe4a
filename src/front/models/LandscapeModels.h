#pragma once
// The landscapes' plants and props, each in three levels of detail (the full model,
// name@far and name@tiny), listed in src/front/ModelNames.md.
namespace ws::front {

class ModelLibrary;

void BuildLandscapeModels(ModelLibrary& library);

}  // namespace ws::front
