#pragma once
// The texts of the program's windows (UTF-8), the same for every front end.
namespace enlazora::desktop {

// Caption of every message box, and the program's title.
inline constexpr const char* kApplicationTitle = "Enlazora";

// The main window.
inline constexpr const char* kMainCaption = "Exportar e importar datos entre Horalix y Quirenda";
inline constexpr const char* kInboundLabel = "Transformar datos desde Quirenda hacia Horalix ";
inline constexpr const char* kOutboundLabel = "Transformar datos desde Horalix hacia Quirenda";
inline constexpr const char* kVersionLabel = "Enlazora para HX30 V-1.0";
inline constexpr const char* kOkCaption = "Aceptar";
inline constexpr const char* kCloseCaption = "&Salir";
inline constexpr const char* kHelpCaption = "F1 Ayuda";

// The file dialog of both runs.
inline constexpr const char* kFileDialogTitle = "Archivo XML";
inline constexpr const char* kFileFilter = "*.xml";
inline constexpr const char* kDefaultExtension = "xml";

// The day-template dialog.
inline constexpr const char* kPlansCaption = "Plantillas Horarias";
inline constexpr const char* kPlansQuestion =
    "Seleccione la Plantilla Horaria que quiere aplicar a su Horario en Horalix.";
inline constexpr const char* kPlansWarning =
    "Las Horas de la Plantilla del día seleccionado, se propagarán sobre todos los días de las Semana.";
inline constexpr const char* kSlotsHeading = "HORAS";
inline constexpr const char* kNoPlanDetail = "-";
inline constexpr const char* kContinueCaption = "Continuar";

// Help: the help file's context of every window and control.
inline constexpr int kHelpContext = 3;

}  // namespace enlazora::desktop
