#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qvl {

// Facts about this computer for the setup and for display. The texts are
// gathered once, when the object is made; the figures are read from the
// system at every call. Folders come without a trailing "/". Memory figures
// are KiB, wide enough for the memory of today's machines.
class TGameInfo {
  public:
    TGameInfo();

    const std::string& ComputerName() const { return computerName_; }
    const std::string& UserName() const { return userName_; }
    const std::string& WinDir() const { return winDir_; }
    const std::string& SysDir() const { return sysDir_; }
    const std::string& DeskDir() const { return deskDir_; }
    const std::string& ProgDir() const { return progDir_; }
    const std::string& MenuProgDir() const { return menuProgDir_; }
    const std::string& MenuDir() const { return menuDir_; }
    const std::string& RegOwner() const { return regOwner_; }
    const std::string& RegCompany() const { return regCompany_; }
    const std::string& OSVersion() const { return osVersion_; }
    const std::string& OSPlatform() const { return osPlatform_; }
    const std::string& DispResu() const { return dispResu_; }
    // The graphics library has no version to ask without a window: empty,
    // as on a system without it.
    const std::string& DirectXvs() const { return directXvs_; }
    const std::string& BitsPixel() const { return bitsPixel_; }
    const std::string& CPUvendor() const { return cpuVendor_; }

    std::uint32_t dwMemoryLoad() const;
    std::uint64_t dwTotalPhys() const;
    std::uint64_t dwAvailPhys() const;
    std::uint64_t dwTotalPageFile() const;
    std::uint64_t dwAvailPageFile() const;
    std::uint64_t dwTotalVirtual() const;
    std::uint64_t dwAvailVirtual() const;
    std::uint32_t PageSize() const;
    std::uint64_t ActiveProcessorMask() const;
    std::uint32_t NumberOfProcessors() const;
    std::uint32_t ProcessorType() const;
    std::uint32_t AllocationGranularity() const;

    // Every property as name and value, in the order above.
    std::vector<std::pair<std::string, std::string>> Properties() const;

  private:
    std::string computerName_;
    std::string userName_;
    std::string winDir_;
    std::string sysDir_;
    std::string deskDir_;
    std::string progDir_;
    std::string menuProgDir_;
    std::string menuDir_;
    std::string regOwner_;
    std::string regCompany_;
    std::string osVersion_;
    std::string osPlatform_;
    std::string dispResu_;
    std::string directXvs_;
    std::string bitsPixel_;
    std::string cpuVendor_;
};

}  // namespace qvl
