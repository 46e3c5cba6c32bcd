#pragma once
// The day-template dialog "Plantillas Horarias": the person chooses which day
// plan of the exchange document applies to the host's timetable.
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop/DayPlanChoice.h"
#include "winapp/WindowRouting.h"

namespace enlazora::winapp {

class TPlantillas {
 public:
  // Shows the dialog modally over the owner and gives the combo box's text
  // when it closes, by whatever means.
  static std::wstring Choose(HWND owner, const std::filesystem::path& archivoXML,
                            const std::function<void()>& onHelpKey);

 private:
  TPlantillas(std::filesystem::path archivoXML);
  template <class Form>
  friend LRESULT CALLBACK RoutedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  void buildControls();
  void placeOnScreen(HWND owner);
  void FormActivate();
  void ComboBoxPlantillaChange(const std::wstring& code);
  void FormClose();
  void onCommand(int id, int notification);
  LRESULT onColour(HDC dc, HWND control);

  std::filesystem::path archivoXML_;
  HWND window_ = nullptr;
  bool done_ = false;
  std::wstring PlantillaElegida_;
  // The dialog's own copy of the document's day plans and time slots.
  desktop::DayPlanChoice choice_;
  HBRUSH yellow_ = nullptr;

  HWND LabelPlantillas = nullptr;
  HWND LabelPlanFec1 = nullptr;
  HWND LabelPlanFec2 = nullptr;
  HWND BitBtnContinuar = nullptr;
  HWND ComboBoxPlantilla = nullptr;
  HWND LabelNombre = nullptr;
  HWND ListBox1 = nullptr;
  HWND Label1 = nullptr;
  HWND Label2 = nullptr;
};

}  // namespace enlazora::winapp
