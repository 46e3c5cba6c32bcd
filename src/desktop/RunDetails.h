#pragma once
// The details of a completed run, shown under "Proceso finalizado": what the
// run wrote, then the warnings the conversion left for the person, if any.
#include <filesystem>
#include <string>
#include <vector>

#include "inbound/InboundRun.h"
#include "outbound/OutboundRun.h"

namespace enlazora::desktop {

struct RunDetails {
  std::vector<std::string> written;   // one line each, UTF-8
  std::vector<std::string> warnings;  // one line each, UTF-8
};

// The tables written, each with its rows, in the order the steps wrote them.
RunDetails InboundDetails(const inbound::InboundResult& result, const std::filesystem::path& tableFolder);
// The result file's full path and how many teachers and activities it holds.
RunDetails OutboundDetails(const outbound::OutboundResult& result);

// The lines as the message box's detailed text.
std::string DetailsText(const RunDetails& details);

// The message box's main text: "Proceso finalizado", with the count of
// warnings when there are any.
std::string CompletedText(const RunDetails& details);

}  // namespace enlazora::desktop
