// Enlazora for Windows: carries a school's timetabling data between Horalix
// and Quirenda; Horalix may start it inside one of its own windows.
#include <windows.h>

#include <commctrl.h>

#include "platform/Arguments.h"
#include "platform/Locations.h"
#include "winapp/MainForm.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);

  enlazora::desktop::WindowSetup setup;
  for (const auto& argument : enlazora::platform::ProgramArguments(0, nullptr))
    setup.arguments.push_back(enlazora::platform::ArgumentText(argument));
  setup.programFolder = enlazora::platform::ProgramFolder();
  setup.tableFolder = enlazora::platform::DefaultTableFolder();
  enlazora::winapp::TMForm MForm(std::move(setup));
  MForm.create(instance);
  MForm.show(showCommand);
  return MForm.run();
}
