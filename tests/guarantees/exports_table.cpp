// The table of every export with valid arguments: the null-argument check
// makes each pointer null in turn, the allocation check calls each once.
// The result a null pointer must give is the row's second column.
#include "activity_records.h"
#include "array_records.h"
#include "buffer_builder.h"
#include "misc_records.h"
#include "pd_records.h"
#include "ports_records.h"
#include "harness.h"

#include <cstring>

namespace vzg {
namespace {

// Response data the buffer checks accept: a header and data of zero bytes.
std::vector<uint8_t> generic_buffer() { return vzt::BufferBuilder().raw(vzt::Bytes(1024, 0)).build(); }
// Two array information records, and a global spare.
std::vector<uint8_t> arrays() {
    // Built from the arguments 1 and 2, so the two records differ and the export that gathers
    // array IDs has more than one to go through. The buffer of zero bytes would not give it these.
    return vzt::BufferBuilder().record(vzt::array_info_record(1)).record(vzt::array_info_record(2)).build();
}
// The empty braces leave each field of the spare at the builder's default. The row that looks for
// the next spare of a given array uses this buffer.
std::vector<uint8_t> spares() { return vzt::BufferBuilder().record(vzt::spare_record({})).build(); }
// A SAS topology of one enclosure, index 0.
std::vector<uint8_t> one_enclosure() { return vzt::sas::topology({vzt::sas::Enclosure{}}); }
// A disk array of two drives holding one RAID 1 logical drive.
std::vector<uint8_t> one_array() {
    vzt::CfgArray a;
    // Both drives are online members of equal size, with 1u << 24 = 16,777,216 in each of the last
    // two fields. Two drives are the number the logical drive below needs for its single axle.
    a.pds = {{0, vzt::kPdOnlineMember, 1u << 24, 1u << 24}, {1, vzt::kPdOnlineMember, 1u << 24, 1u << 24}};
    // One axle of two members uses both drives. The logical drive has 1u << 20 = 1,048,576 blocks,
    // one sixteenth of the 1u << 24 given for a drive, so the rows that ask for free or available
    // size get an array that is not full.
    a.lds = {{.id = 0, .raid_level = 1, .members_per_axle = {2}, .blocks = 1u << 20}};
    return vzt::cfg_record(a).bytes();
}
// A buffer of four progress records of the given size.
std::vector<uint8_t> progress(size_t record_size) { return vzt::progress_buffer(record_size, 4); }
// One NTP server name in its 64-byte slot.
std::vector<uint8_t> server_slots() {
    // The slot is filled with zeros first because the copy below takes just the four letters and
    // no terminator. Bytes 4 to 63 stay zero, and the first of them ends the name.
    std::vector<uint8_t> slot(64, 0);
    std::memcpy(slot.data(), "ntp1", 4);
    return slot;
}
// A controller that offers every RAID level, and its usual limits.
const CtrlCapabilityRecord* caps(Harness& h) {
    // The first and third values have all 32 bits set, so no level is ruled out by a clear bit.
    // The record is built anew for each row that asks for it; rows share no capability record
    // through this function.
    return h.as<CtrlCapabilityRecord>(vzt::caps_record(0xFFFFFFFFu, 1, 0xFFFFFFFFu).bytes());
}
// The empty braces take the builder's default limits. Rows that judge RAID levels, axles or free
// space pass this next to the capability record, except the minimum axle row, which needs the
// limits alone.
const CtrlLimitsRecord* limits(Harness& h) { return h.as<CtrlLimitsRecord>(vzt::limits_record({}).bytes()); }
// One free fragment of 1 GiB at the start of the drives.
FragmentList* fragments(Harness& h) {
    // The empty braces zero the whole list, so the start of the fragment and the unused entries
    // need no assignment. Without them the entries past the first would hold stray values.
    FragmentList list{};
    list.count = 1;
    // The shift is done in 64 bits: 1 << 30 = 1,073,741,824. The cast keeps the expression in the
    // wide type even if the shift is raised past what 32 bits hold.
    list.entries[0].size = uint64_t{1} << 30;
    // Handed over as an in-and-out argument because the exports that take the list get it as a
    // pointer they may change. Each row calls this function again, so one row's changes to its
    // list do not reach the next.
    return h.inout(list);
}
// The result of a bounded copy or append into a null text: nothing written.
Expect copied() { return count(22); }

}  // namespace

// The macro turns the function's name into the text used in failure messages, so the two cannot
// drift apart. ROW(decod_isSEPFromFlash, value()) becomes h.run("decod_isSEPFromFlash",
// decod_isSEPFromFlash, value()). It uses the name `h` directly and so works only where a harness
// of that name is in scope.
#define ROW(f, ...) h.run(#f, f, __VA_ARGS__)

// Both checks run these same rows, and the mode given to the harness decides what is done with
// them. A row's arguments, with the buffers they build, are evaluated before `run` is entered. The
// allocation test keeps 512 tallies and then compares their number with the harness's list of
// names, so a table that outgrows 512 rows needs a larger array there.
void export_rows(Harness& h) {

    // ---- activity
    ROW(decod_getStringBGAState, value(1), 0);
    // A row whose arguments are all plain numbers has no pointer to make null. It is here for the
    // allocation check, which calls it once with the number shown. The same holds for the other
    // rows below that pass just numbers.
    ROW(decod_getStringRebuildType, value(1), 0);
    ROW(decod_getStringSCStatus, value(1), 0);
    // Takes real progress records: four of 24 bytes, 96 bytes of records in all. The count rows
    // that follow use the buffer of zero bytes instead.
    ROW(decod_getBufferCountRebuildProgress, code(), h.response(progress(24)), h.length(), h.out<uint32_t>());
    // The response and its length are passed as a pair, and the count comes back through the last
    // argument. There are two pointers to make null, the response and the output, and both must
    // give the same code.
    ROW(decod_getBufferCountRCProgress, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    ROW(decod_getBufferCountSCProgress, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    ROW(decod_getBufferCountSynchProgress, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    ROW(decod_getBufferCountLdiProgress, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    ROW(decod_getBufferCountMigrationProg, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    // The output here is the address of a pointer to a record. The null check makes that outer
    // address null, not the record pointer stored there. The 0 before it is a number, so it stays
    // as it is.
    ROW(decod_locateBufferMigrationProg, code(), h.response(generic_buffer()), h.length(), 0, h.out<const MigrationProgressRecord*>());
    // The text size is itself passed by pointer, since an append has to take and give back the
    // room left. That makes three pointers in this row, and a null in any of them is expected to
    // give DECOD_OK, not an error.
    ROW(decod_appendEventPercentString, code(DECOD_OK), h.text(), h.inout<uint32_t>(Harness::kTextSize), h.block<EventRecord>());
    ROW(decod_getBufferCountEventInfo, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    // `at(n, x)` replaces the expected result for one argument, counting from 1 and including the
    // plain numbers. Here a null text gives DECOD_OK. As the text is the single pointer of this
    // row, the code in front of `at` has no other argument to apply to.
    ROW(decod_getStringEventTimeStamp, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    // Local time needs the C library's time zone data, which may be loaded with allocations on
    // first use. Both programs that count the heap call `tzset()` before they start, so this row
    // is not charged for it.
    ROW(decod_getStringEventLocalTimeStamp, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    // `none()` is for exports that have no result to compare. The number in `may_write` is the
    // position of an output, here the text in front of the event record; the rows that use it
    // further down name outputs in the same way.
    ROW(decod_getStringEventDeviceId, none().may_write(1), h.text(), Harness::kTextSize, h.block<EventRecord>());
    // Either null, text or event record, is expected to give DECOD_ERR_FAILURE, unlike the percent
    // string above, where the same kinds of argument give DECOD_OK.
    ROW(decod_getStrEventSpecificData, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, h.block<EventRecord>());
    ROW(decod_validateEventLocation, code(), 0);

    // ---- array
    ROW(decod_locateBufferDiskArraySettings, code(), h.response(generic_buffer()), h.length(), 0, h.out<const DiskArraySettings*>());
    ROW(decod_locateBufferNextArrayInfo, code(), h.response(generic_buffer()), h.length(), 0, h.out<const ArrayInfo*>());
    // Two outputs, at positions 3 and 4, and only the third is marked with `may_write`. A null in
    // any of the three pointers gives DECOD_OK. Moving or adding an argument in this row means
    // renumbering that mark.
    ROW(decod_getBufferCountArrayIDs, code(DECOD_OK).may_write(3), h.response(arrays()), h.length(), h.out<uint32_t>(16), h.out<uint32_t>(16));
    ROW(decod_getBufferCountDiskArrayCfg, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    // Has two outputs, the record found and a number beside it. Both are pointers, so the null
    // check covers three arguments here: the response and these two.
    ROW(decod_locateBufferNextDiskArrayCfg, code(), h.response(generic_buffer()), h.length(), 0, h.out<const DiskArrayCfg*>(), h.out<uint32_t>(16));
    // From here several exports take a single configuration record instead of a whole response.
    // The record bytes go in as a typed pointer through `as`, paired with `size()` where response
    // rows use `length()`. The two drives of the built array give this row an entry at index 0.
    ROW(decod_locateBufferNextPhyDrvInDiskArray, code(), h.as<DiskArrayCfg>(one_array()), h.size(), 0, h.out<const CfgPhyDrvEntry*>());
    // Index 0 names the one logical drive the array holds. Keep the array and this index in step:
    // with `a.lds` left empty there would be no entry to find.
    ROW(decod_locateBufferNextLogDrvInDiskArray, code(), h.as<DiskArrayCfg>(one_array()), h.size(), 0, h.out<const CfgLogDrvEntry*>());
    ROW(decod_locateBufferLogDrvInDaPrecise, code(), h.as<DiskArrayCfg>(one_array()), h.size(), 0, h.out<const CfgLogDrvEntry*>());
    // No size goes with the entry, and it comes from `block` and not from the array built above.
    // The pointers are at positions 1 and 3, around the index.
    ROW(decod_locateBufferAxleInLogDrv, code(), h.block<CfgLogDrvEntry>(), 0, h.out<const AxleEntry*>());
    ROW(decod_getDiskArrayOpStatus, none().may_write(3).may_write(4), h.as<DiskArrayCfg>(one_array()), h.size(), h.out<uint16_t>(64), h.out<uint32_t>(16));
    // Three cases in one row. A null text at position 1 gives the 22 of a bounded copy, and a null
    // record at position 3 gives DECOD_OK. Positions 2 and 4 are sizes and are never made null.
    ROW(decod_getStringDiskArrayOpStatus, copied().at(3, DECOD_OK).may_write(1), h.text(), Harness::kTextSize, h.as<DiskArrayCfg>(one_array()), h.size());
    // Takes the same arguments as the row above but gives no result, so a null record can be
    // checked only by what the call writes, not by a returned code.
    ROW(decod_getStringDiskArrayOpStatusEx, none().may_write(1), h.text(), Harness::kTextSize, h.as<DiskArrayCfg>(one_array()), h.size());
    ROW(decod_getStringDiskArrayIncompleteArrayStatus, copied().at(3, DECOD_OK).may_write(1), h.text(), Harness::kTextSize, h.as<DiskArrayCfg>(one_array()), h.size());
    // The two outputs stand at positions 4 and 5, behind the capabilities, the limits and the
    // number 4. With every capability bit set, the call is not cut short by a missing capability.
    ROW(decod_getSupportedRAIDLevels, none().may_write(4).may_write(5), caps(h), limits(h), 4, h.out<uint16_t>(10), h.out<uint32_t>());
    ROW(decod_isSupportedRAIDLevel, value(), caps(h), limits(h), 0, 0);
    ROW(decod_getStringSupportedRAIDLevels, none().may_write(3), caps(h), limits(h), h.text(), Harness::kTextSize, 4);
    // A null is answered differently at each place: missing capabilities at position 1 give
    // DECOD_OK, missing limits at position 2 give DECOD_ERR_INVALID_DRIVE_COUNT, and a missing
    // output at 4 or 5 gives the code in front. Swapping the first two arguments would swap the
    // two exceptions.
    ROW(decod_getAutoRaidLevelAndAxle, code().at(1, DECOD_OK).may_write(4).may_write(5).at(2, DECOD_ERR_INVALID_DRIVE_COUNT), caps(h), limits(h), 4, h.out<uint8_t>(), h.out<uint16_t>());
    // Here both missing capabilities and missing limits give DECOD_OK, in contrast to the row
    // above, where the limits had a code of their own. The single output is at position 5, after
    // the numbers 24 and 50.
    ROW(decod_getAutoAxle, code().at(1, DECOD_OK).at(2, DECOD_OK).may_write(5), caps(h), limits(h), 24, 50, h.out<uint16_t>());
    // Missing limits must give 1, not 0. A caller that divides by this result or loops over it
    // therefore still has a usable number.
    ROW(decod_getMinimumAxle, value(1), limits(h), 24, 50);
    ROW(decod_isR5and6AlgorithmApplicable, value(), 0);
    ROW(decod_validateR5Algorithm, code(), 0);
    ROW(decod_getStringR5Algorithm, value(1), 0);
    ROW(decod_getNumberParityDrive, value(), 0, 0);
    ROW(decod_getTolerableNumDeadDrivesPerAxle, value(), 0);
    // The four size rows starting here take the configuration record without its length; the
    // free-size row after them passes the length and an index as well. Each writes one 64-bit size
    // through its last argument.
    ROW(decod_getDiskArrayPhysicalSize, code(), h.as<DiskArrayCfg>(one_array()), h.out<uint64_t>(64));
    ROW(decod_getDiskArrayConfigurableSize, code(), h.as<DiskArrayCfg>(one_array()), h.out<uint64_t>(64));
    ROW(decod_getPartitionConfigurableSize, code(), h.as<DiskArrayCfg>(one_array()), h.out<uint64_t>(64));
    ROW(decod_getPartitionMaxConfigurableSize, code(), h.as<DiskArrayCfg>(one_array()), h.out<uint64_t>(64));
    ROW(decod_getDiskArrayPhyDrvFreeSize, code(), h.as<DiskArrayCfg>(one_array()), h.size(), 0, h.out<uint64_t>(64));
    // Positions 1 and 2, capabilities and limits, give DECOD_OK when null. The array record at
    // position 3 and the output at position 5 keep the code in front. The two rows below follow
    // the same pattern with a 64-bit size in place of the fragment list.
    ROW(decod_getDiskArrayFreeFragments, code().at(1, DECOD_OK).at(2, DECOD_OK).may_write(5), caps(h), limits(h), h.as<DiskArrayCfg>(one_array()), h.size(), h.out<FragmentList>(64));
    ROW(decod_getDiskArrayAvailableSize, code().at(1, DECOD_OK).at(2, DECOD_OK).may_write(5), caps(h), limits(h), h.as<DiskArrayCfg>(one_array()), h.size(), h.out<uint64_t>(64));
    ROW(decod_getDiskArrayMaxSupportedSize, code().at(1, DECOD_OK).at(2, DECOD_OK).may_write(5), caps(h), limits(h), h.as<DiskArrayCfg>(one_array()), h.size(), h.out<uint64_t>(64));
    // The list at position 3 is both read and changed, which is why it carries the `may_write`
    // mark although it is not a pure output. A null list gives the code in front, while null
    // capabilities or limits give DECOD_OK.
    ROW(decod_breakFragments, code().at(1, DECOD_OK).at(2, DECOD_OK).may_write(3), caps(h), limits(h), fragments(h), 0, 2048);
    // Index 0 is the last valid index as well as the first, because the list is built with a count
    // of 1. Removing it covers the case where no fragment is left afterwards.
    ROW(decod_removeFragment, none(), fragments(h), 0);
    // The conversion rows pass zero for every argument. They have no pointers, so what is tried
    // here is that a conversion of nothing returns without allocating.
    ROW(decod_convertPhySizeToLogSize, value(), 0, 0, 0, 0, 0);
    ROW(decod_convertLogSizeToPhySize, value(), 0, 0, 0, 0, 0);
    ROW(decod_convertPartitionSizeToLogSize, value(), 0, 0, 0, 0, 0);
    ROW(decod_convertLogSizeToPartitionSize, value(), 0, 0, 0, 0, 0);
    ROW(decod_logSizeToPartitionSizeNoRounding, value(), 0, 0, 0, 0);
    // Null capabilities or null limits give 1, so a missing record does not make an axle count
    // invalid. The plain numbers 50, 2 and 8 follow the two records.
    ROW(decod_isValidAxle, value(1), caps(h), limits(h), 50, 2, 8);
    ROW(decod_getBufferCountSpareInfo, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    ROW(decod_locateBufferNextSpareInfo, code(), h.response(generic_buffer()), h.length(), 0, h.out<const SpareInfo*>(), h.out<uint32_t>(16));
    ROW(decod_locateBufferSpareInfo, code(), h.response(generic_buffer()), h.length(), 0, h.out<const SpareInfo*>(), h.out<uint32_t>(16));
    // Uses the buffer with a real spare record, so the search has a record to look at. A null
    // response or a null output both give DECOD_ERR_NOT_FOUND, while the two searches above keep
    // the harness's default code.
    ROW(decod_locateBufferNextSpareInfoOfArray, code(DECOD_ERR_NOT_FOUND), h.response(spares()), h.length(), 0, 0, h.out<const SpareInfo*>(), h.out<uint32_t>(16));
    ROW(decod_getStringSpareType, value(1), 0);
    ROW(decod_isSpareDedicated, value(), 0);
    ROW(decod_isSpareTemporary, value(), 0);
    // A null list and a null output are told apart: the list gives DECOD_ERR_BUFFER_LENGTH, the
    // output the code in front. The output at position 2 is marked `may_write`. The initiator
    // count below has the same expectations.
    ROW(decod_getDANumOfTransitionPD, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.block<TransitionList>(), h.out<uint32_t>(16));
    ROW(decod_getNumOfInitiator, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.block<TransitionList>(), h.out<uint32_t>(16));
    // The search in the same kind of list answers a null list with DECOD_ERR_NOT_FOUND, where the
    // two counts above answer DECOD_ERR_BUFFER_LENGTH. Do not bring the three rows to one code.
    ROW(decod_locateDATransitionPD, code().at(1, DECOD_ERR_NOT_FOUND), h.block<TransitionList>(), 0, h.out<const TransitionPhyDrvEntry*>());
    ROW(decod_getNumOfMissingPD, value(), h.block<TransitionList>());
    // The response goes in without its length, and the count is the return value. With no output
    // argument, the response is the one pointer that can be null.
    ROW(decod_getNumOfPartnerLD, value(), h.response(generic_buffer()));
    ROW(decod_getNumOfPartnerPD, value(), h.response(generic_buffer()));
    // The capabilities come last here, behind the two outputs at positions 3 and 4, whereas other
    // rows of this section put them first. The `may_write` numbers depend on that order.
    ROW(decod_getMigrationEligibility, none().may_write(3).may_write(4), h.as<DiskArrayCfg>(one_array()), h.size(), h.out<uint32_t>(16), h.out<uint32_t>(16), caps(h));

    // ---- controller
    ROW(decod_getStringOpStatus, value(1), 0);
    // Returns the result of a bounded copy, so a null text or a null controller record gives 22.
    // The row below writes the longer text and has no result, which is why it expects `none()`.
    ROW(decod_getStringCtrlOpStatus, copied(), h.text(), Harness::kTextSize, h.block<CtrlInfo>());
    ROW(decod_getStringCtrlOpStatusEx, none(), h.text(), Harness::kTextSize, h.block<CtrlInfo>());
    ROW(decod_getStringCtrlOverallRaidStatus, copied(), h.text(), Harness::kTextSize, h.block<CtrlInfo>());
    ROW(decod_getStringCacheMirroring, copied(), h.text(), Harness::kTextSize, 0);
    // Takes nothing but a text and its size. The next row goes further and has no argument at all,
    // so it is simply called once.
    ROW(decod_getStringSubsysInterConnectType, copied(), h.text(), Harness::kTextSize);
    ROW(decod_getStringCtrlCacheLineSize, value(1));
    ROW(decod_getStringSlavePort, value(1), 0);
    // The keyword is a string literal, hence a pointer, and is made null like the others. A null
    // keyword gives DECOD_ERR_INVALID_DEBUG_LEVEL; a null output gives the code in front.
    ROW(decod_getControllerDebugLevel, code().at(1, DECOD_ERR_INVALID_DEBUG_LEVEL), "Info", h.out<uint8_t>(64));
    // The keyword readers from here to the migration storage row share one error code for a null
    // keyword, DECOD_ERR_INVALID_KEYWORD, unlike the debug level above. Each is given a word to
    // read, so the call does its comparison and does not stop at an empty text.
    ROW(decod_getBgaRate, code().at(1, DECOD_ERR_INVALID_KEYWORD), "Low", h.out<uint8_t>(64));
    ROW(decod_getCtrlCoercionMethod, code().at(1, DECOD_ERR_INVALID_KEYWORD), "GBTruncate", h.out<uint8_t>(64));
    ROW(decod_getMigrationStorage, code().at(1, DECOD_ERR_INVALID_KEYWORD), "DDF", h.out<uint8_t>(64));
    ROW(decod_validateBgaRate, code(), 0);
    ROW(decod_getStringBgaRate, value(1), 0);
    ROW(decod_getStringUserPrivilege, value(1), 0);
    ROW(decod_getStringDaemonStatus, value(1), 0);
    ROW(decod_getStringDaemonStartupType, value(1), 0);
    ROW(decod_getStringImportError, value(1), 0);
    ROW(decod_getStringImportType, value(1), 0);
    ROW(decod_getStringMemoryType, value(1), 0);
    ROW(decod_getStringFlashType, value(1), 0);
    ROW(decod_getStringNvramType, value(1), 0);
    ROW(decod_getStringMemoryECCType, value(1), 0);
    ROW(decod_getStringMasterMode, value(1), 0);
    ROW(decod_getStringActiveMode, value(1), 0);
    ROW(decod_getStringRedundancyStatus, value(1), 0);
    ROW(decod_getStringRedundancyType, value(1), 0);
    ROW(decod_getStringControllerRole, value(1), 0);
    ROW(decod_getStringReadinessStatus, value(1), 0);
    ROW(decod_getStringFeaturePort, value(1), 0);
    ROW(decod_getStringFeatureEnable, value(1), 0);
    ROW(decod_getStringFeatureSupport, value(1), 0);
    ROW(decod_getStringCtrlCmdProtocol, value(1), 0);
    ROW(decod_getStringControllerDebugLevel, value(1), 0);
    ROW(decod_getStringCtrlCoercionMethod, value(1), 0);
    ROW(decod_getStringMigrationStorage, value(1), 0);
    ROW(decod_getStringSMTPAuthentication, value(1), 0);
    ROW(decod_getStringSMTPEncryption, value(1), 0);

    // ---- enclosure
    ROW(decod_getEnclTempSensorLocation2, code(DECOD_ERR_INVALID_PARAM), h.block<EnclInfo>(), h.text(), Harness::kTextSize, 0, h.out<uint8_t>(64), h.out<uint8_t>(64));
    ROW(decod_getEnclTempSensorLocation, code(), h.block<EnclInfo>(), h.text(), Harness::kTextSize, 0, h.out<uint8_t>(64));
    ROW(decod_getEnclNumTempSensor, code(), h.block<EnclInfo>(), h.out<uint8_t>(64));
    ROW(decod_getEnclTemperatureSettingRange, code(), h.block<EnclInfo>(), h.out<TempSettingRange>(64));
    ROW(decod_getMaxNumOfFrus, code(), h.block<EnclInfo>(), 0, h.out<uint8_t>(64));
    ROW(decod_getEnclFRULocatable, code(), h.block<EnclInfo>(), h.out<uint8_t>(64));
    ROW(decod_getEnclNumFan, code(), h.block<EnclInfo>(), h.out<uint8_t>(64), h.out<uint8_t>(64));
    ROW(decod_getEnclNumFanPerPSU, code(), h.block<EnclInfo>(), h.out<uint8_t>(64), h.out<uint32_t>(16));
    ROW(decod_getEnclFanId, value(), h.block<EnclInfo>(), 0);
    // The description of the enclosure and its status are separate records, with the index of the
    // part between them. Both are pointers and both give the default value when null.
    ROW(decod_getEnclFanStatus, value(), h.block<EnclInfo>(), 0, h.block<EnclStatus>());
    ROW(decod_getEnclFanSpeed, value(), h.block<EnclInfo>(), 0, h.block<EnclStatus>());
    ROW(decod_getStringFanStatus, value(1), 0, 0);
    // A null enclosure record gives DECOD_OK, unlike the blower rows after it, which have one code
    // for all their pointers. The two outputs at positions 3 and 4 are marked `may_write`.
    ROW(decod_getEnclBlowerIndex, code().at(1, DECOD_OK).may_write(3).may_write(4), h.block<EnclInfo>(), 0, h.out<uint8_t>(64), h.out<uint8_t>(64));
    ROW(decod_getEnclBlowerId, code(), h.block<EnclInfo>(), 0, h.out<uint8_t>(64), h.out<uint32_t>(16));
    ROW(decod_getEnclBlowerLocation, code(), h.block<EnclInfo>(), 0, h.text(), Harness::kTextSize);
    ROW(decod_getStringBlowerStatus, value(1), 0);
    ROW(decod_getEnclPsuStatus, value(), h.block<EnclInfo>(), 0, h.block<EnclStatus>());
    ROW(decod_getStringPsuStatus, value(1), 0);
    ROW(decod_getEnclSlotLocation, value(), h.block<EnclInfo>(), 0, h.block<EnclStatus>());
    ROW(decod_getEnclTemperature, value(), h.block<EnclInfo>(), 0, h.block<EnclStatus>());
    // A null enclosure record and a null status record differ: the status, at position 3, must
    // give 1, while the record at position 1 gives the default. The temperature row above makes no
    // such difference.
    ROW(decod_getEnclTemperatueStatus, value().at(3, 1), h.block<EnclInfo>(), 0, h.block<EnclStatus>());
    ROW(decod_getStringTemperature, none(), h.text(), Harness::kTextSize, 0, 0);
    ROW(decod_getStringTemperaturStatus, value(1), 0, 0, 0);
    ROW(decod_getEnclTempThWarning, value(), h.block<EnclInfo>(), h.block<EnclStatus>());
    ROW(decod_getEnclTempThCritical, value(), h.block<EnclInfo>(), h.block<EnclStatus>());
    ROW(decod_getEnclPollInterval, value(), h.block<EnclInfo>(), h.block<EnclStatus>());
    ROW(decod_getEnclCtrlTemp, value(), h.block<EnclInfo>(), h.block<EnclStatus>());
    ROW(decod_getEnclCtrlTempThWarning, value(), h.block<EnclInfo>(), h.block<EnclStatus>());
    ROW(decod_getEnclCtrlTempThCritical, value(), h.block<EnclInfo>(), h.block<EnclStatus>());
    ROW(decod_getEnclVoltage, value(), h.block<EnclInfo>(), 0, h.block<EnclStatus>());
    ROW(decod_getStringVoltage, none(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringVoltageSensorLocation, none(), h.text(), Harness::kTextSize, h.block<EnclInfo>(), 0);
    ROW(decod_getStringVoltageSensorType, none(), h.text(), Harness::kTextSize, h.block<EnclInfo>(), 0);
    ROW(decod_getStringVoltageHealthyThreshold, none(), h.text(), Harness::kTextSize, h.block<EnclInfo>(), 0);
    ROW(decod_isSEPFromFlash, value());
    ROW(decod_isSEPVersionSupported, value());
    // The row with the most pointers in this section: positions 1, 2, 3, 4, 6 and 9. Positions 5
    // and 7 are the sizes of the texts in front of them and position 8 is a plain number. All six
    // pointers share one code, so a new argument needs no renumbering here.
    ROW(decod_getEnclosureOpStatus, code(), h.block<EnclInfo>(), h.block<EnclStatus>(), h.block<uint8_t>(), h.text(), Harness::kTextSize, h.text(), Harness::kTextSize, 1, h.block<uint8_t>());
    ROW(decod_getBufferCountEnclInfo, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    ROW(decod_locateBufferEnclInfo, code(), h.response(generic_buffer()), h.length(), 0, h.out<const EnclInfo*>());
    // Reads in the direction of the short setting: it is the output, and the settings and the
    // enclosure record are inputs.
    ROW(decod_getEnclSetting, code(), h.out<EnclTempSetting>(64), h.block<EnclSettings>(), h.block<EnclInfo>());
    // The reverse direction: the short setting is now the input and the settings record is the one
    // written, so that one is given as an `area` and not as a `block`.
    ROW(decod_setEnclSetting, code(), h.block<EnclTempSetting>(), h.area<EnclSettings>(), h.block<EnclInfo>());
    // Passed without a length. A null response gives DECOD_ERR_BUFFER_LENGTH, a null output the
    // code in front.
    ROW(decod_locateFruInfo, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), h.out<const FruInfo*>());
    ROW(decod_getStringFruType, value(1), 0);
    ROW(decod_getStringBatteryStatus, value(1), 0);
    ROW(decod_getStringBatteryDate, copied(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringBatterySerialNum, count(), h.text(), Harness::kTextSize, 0, h.block<CtrlIdentityRecord>());
    ROW(decod_getStringBatteryChemistryType, copied(), h.text(), Harness::kTextSize, h.block<uint8_t>());
    ROW(decod_getStringBatteryCellType, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, h.block<BatteryInfo>());
    // The number comes back through position 1 and has no exception when null. The text form in
    // the next row gives DECOD_OK for a null text, though both read the same three records.
    ROW(decod_getNumberBatteryHoldTime, code(), h.out<uint32_t>(16), h.block<BatteryInfo>(), h.block<CtrlIdentityRecord>(), h.block<CtrlMemoryRecord>());
    ROW(decod_getStringBatteryHoldTime, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, h.block<BatteryInfo>(), h.block<CtrlIdentityRecord>(), h.block<CtrlMemoryRecord>());
    ROW(decod_getBufferCountUPSStatus, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    ROW(decod_locateBufferUPSStatus, code(), h.response(generic_buffer()), h.length(), 0, h.out<const UpsStatus*>());
    ROW(decod_getStringUPSOpStatus, code(), h.text(), Harness::kTextSize, h.block<UpsStatus>(), 0, 0);
    ROW(decod_getStringUPSFactoryDate, code(), h.text(), Harness::kTextSize, h.block<UpsStatus>());
    ROW(decod_setCmdlineDetectionMode, code().at(1, DECOD_ERR_INVALID_KEYWORD), "auto", h.out<uint8_t>(64));
    ROW(decod_setActionMode, code().at(1, DECOD_ERR_INVALID_KEYWORD), "none", h.out<uint8_t>(64));
    ROW(decod_getStringUPSType, value(1), 0);
    ROW(decod_getStringDetection, value(1), 0);
    ROW(decod_getStringAction, value(1), 0);
    ROW(decod_getStringPSUType, value(1), 0);

    // ---- format
    ROW(decod_getStringSize, count(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringSizeMax, count(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringSize1000Based, count(), h.text(), Harness::kTextSize, 0, 0);
    // A text with a unit, so both the number and the unit are read. A null text and a null output
    // give the same code, DECOD_ERR_SIZE_SYNTAX.
    ROW(decod_getSize, code(DECOD_ERR_SIZE_SYNTAX), "1KB", h.out<uint64_t>(64));
    // The text is passed through `writable` because the export takes a pointer to text it may
    // change, and writing to a string literal is undefined. The three outputs take the parts of
    // 12:30:45, and a null in any of the four pointers gives DECOD_ERR_INVALID_TIME. The two rows
    // below do the same for dates, each with its own code.
    ROW(decod_retrieveTime, code(DECOD_ERR_INVALID_TIME), h.writable("12:30:45"), h.out<uint32_t>(16), h.out<uint32_t>(16), h.out<uint32_t>(16));
    ROW(decod_retrieveDate, code(DECOD_ERR_INVALID_DATE), h.writable("2020/01/02"), h.out<uint32_t>(16), h.out<uint32_t>(16), h.out<uint32_t>(16));
    ROW(decod_retrieveDSTDate, code(DECOD_ERR_INVALID_KEYWORD), h.writable("Mar-2nd-Sun"), h.out<uint8_t>(64), h.out<uint8_t>(64), h.out<uint8_t>(64));
    ROW(decod_getStringDate, copied(), h.text(), Harness::kTextSize, 0, 0, 0);
    ROW(decod_getStringTime, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringLocalTime, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringTimePeriod, none(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringSecondTime, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringPowerOnTime, code(DECOD_OK).may_write(1), h.text(), Harness::kTextSize, h.block<uint8_t>());
    ROW(decod_getStringScheduleTime, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    // Each slot buffer holds one 64-byte slot, and the 1 in front of it says so. Raising a count
    // without adding slots would send the call past the end of the buffer. The pointers are at
    // positions 1, 5 and 7, and a null in any gives 22.
    ROW(decod_getStringNTPSyncResult, copied(), h.text(), Harness::kTextSize, 1, 1, h.chars(server_slots()), 1, h.chars(server_slots()));
    ROW(decod_getStringMonth, value(1), 0);
    ROW(decod_getStringWeekNo, value(1), 0);
    ROW(decod_getStringWeekDay, value(1), 0);
    ROW(decod_getStringNTPWeek, value(1), 0);
    ROW(decod_getStringNTPMonth, value(1), 0);
    ROW(decod_getStringNTPDay, value(1), 0);
    // A null text at position 1 gives DECOD_ERR_INVALID_IP_ADDRESS, but a null output gives
    // DECOD_OK. The validation row below takes the same text and number without an output, so its
    // single code covers the text.
    ROW(decod_retrieveIPAddress, code(DECOD_OK).at(1, DECOD_ERR_INVALID_IP_ADDRESS), "1.2.3.4", 4, h.out<uint8_t>(64));
    ROW(decod_validateIPAddress, code(DECOD_ERR_INVALID_IP_ADDRESS), "1.2.3.4", 4);
    ROW(decod_retrieveMACAddress, code(DECOD_OK).at(1, DECOD_ERR_INVALID_KEYWORD), "00:11:22:33:44:55", h.out<uint8_t>(64));
    // In this row and the next, missing address bytes or a missing text are expected to give
    // DECOD_OK. The text is the output at position 1.
    ROW(decod_getStringIPAddress, code(DECOD_OK).may_write(1), h.text(), Harness::kTextSize, 4, h.block<uint8_t>());
    ROW(decod_getStringMACAddress, code(DECOD_OK).may_write(1), h.text(), Harness::kTextSize, h.block<uint8_t>());
    ROW(decod_getStringWWN, count().may_write(1), h.text(), Harness::kTextSize, h.block<uint8_t>());
    ROW(decod_getStringSASAddress, code(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringVPD, copied(), h.text(), Harness::kTextSize, h.block<uint8_t>());
    ROW(decod_getStringFwRevision, count(), h.text(), Harness::kTextSize, 0, 0, 0, 0);
    ROW(decod_getStringFwRevisionF2224, count(), h.text(), Harness::kTextSize, 0, 0, 0, 0);
    // From here to the alias row no text size is passed, so the export has to be content with the
    // area `text()` provides. A larger fixed field in an export would need a larger `kTextSize` in
    // the harness. The last two rows add 16, the length of the source field.
    ROW(decod_getStringCustName, none().may_write(1), h.text(), h.block<uint8_t>());
    ROW(decod_getStringPhyDrvSerialNo, none().may_write(1), h.text(), h.block<uint8_t>());
    ROW(decod_getStringCustModel, none().may_write(1), h.text(), h.block<uint8_t>());
    ROW(decod_getStringCustPartNo, none().may_write(1), h.text(), h.block<uint8_t>());
    ROW(decod_getStringCustSerialNo, none().may_write(1), h.text(), h.block<uint8_t>());
    ROW(decod_getStringCustRev, none().may_write(1), h.text(), h.block<uint8_t>());
    ROW(decod_getStringPhyDrvFirmwareRev, none().may_write(1), h.text(), h.block<uint8_t>());
    ROW(decod_getStringSATAFRUInfo, none().may_write(1), h.text(), h.block<uint8_t>(), 16);
    ROW(decod_getStringAlias, none().may_write(1), h.text(), h.block<void>(), 16);
    // Null sorts before any text: a null on the left gives -1 and a null on the right gives 1. The
    // valid call compares two equal texts, so it runs to the end of both.
    ROW(decod_stringCompareNoCase, value().at(1, -1).at(2, 1), "abc", "abc");
    // The 2 is the number of letters in "AB" and must follow the text if that is changed. A null
    // text at position 3 gives DECOD_OK, while either null output, at position 1 or 2, gives the
    // code in front.
    ROW(decod_getBinaryFromString, code().at(3, DECOD_OK), h.out<uint8_t>(64), h.out<uint16_t>(64), "AB", 2);
    ROW(decod_validateStringUsername, code(DECOD_ERR_INVALID_USERNAME), "admin");
    ROW(decod_validateStringAlias, code(DECOD_ERR_INVALID_ALIAS), "alias");

    // ---- frame
    ROW(decod_getStringNotApplicable, value(1));
    ROW(decod_getStringNotSupported, value(1));
    ROW(decod_getBufferCountCtrlInfo, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    ROW(decod_getBufferCountCtrlSettings, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    ROW(decod_locateBufferCtrlInfo, code(), h.response(generic_buffer()), h.length(), 0, 0, h.out<const CtrlTaggedRecord*>());
    // Differs from the rows around it in one argument: a null output at position 5 gives
    // DECOD_ERR_INVALID_PARAM, and a null response keeps the default code. The two numbers at
    // positions 3 and 4 are counted too.
    ROW(decod_locateBufferCtrlSettings, code().at(5, DECOD_ERR_INVALID_PARAM), h.response(generic_buffer()), h.length(), 0, 0, h.out<const CtrlTaggedRecord*>());
    ROW(decod_locateBufferCtrlInfoPrecise, code(), h.response(generic_buffer()), h.length(), 0, 0, h.out<const CtrlTaggedRecord*>());

    // ---- logdrv
    ROW(decod_getBufferCountLogDrvInfo, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    ROW(decod_locateBufferLogDrvInfo, code(), h.response(generic_buffer()), h.length(), 0, h.out<const LogDrvInfo*>());
    ROW(decod_locateLogDrvInfoforInit, code(), h.response(generic_buffer()), h.length(), 0, h.out<const LogDrvInfo*>());
    ROW(decod_locateBufferLogDrvSettings, code(), h.response(generic_buffer()), h.length(), 0, h.out<const LogDrvSettings*>());
    // The status is passed by value, so the row starts with a number and the pointers are the two
    // outputs at positions 2 and 3. The physical drive section has a row of the same form.
    ROW(decod_getLogDrvOpStatus, none().may_write(2).may_write(3), 0, h.out<uint16_t>(64), h.out<uint32_t>(16));
    ROW(decod_getStringLogDrvOpStatus, copied(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringLogDrvOpStatusEx, none(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringPartnerLogDrvOpStatus, copied(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringLogDrvInitStatus, value(1), 0);
    ROW(decod_getStringLogDrvSyncStatus, value(1), 0);
    ROW(decod_isLogDrvInitialized, value(), 0);
    ROW(decod_isDiskArrayMPEnabled, value(), 0);
    ROW(decod_isLogDrvSynchronized, value(), 0);
    ROW(decod_isDiskArrayPDMEnabled, value(), 0);
    ROW(decod_isLogDrvInitializing, value(), 0);
    ROW(decod_isLogDrvRebuilding, value(), 0);
    ROW(decod_isLogDrvOnline, value(), 0);
    ROW(decod_isLogDrvCritical, value(), 0);
    ROW(decod_isLogDrvOffline, value(), 0);
    ROW(decod_getStringLogDrvSerialNo, count(), h.text(), Harness::kTextSize, h.block<uint8_t>());
    // Like the customer fields above, this takes no text size, although the serial number in the
    // row before it does.
    ROW(decod_getStringLogDrvUserName, none(), h.text(), h.block<void>());
    ROW(decod_getStringLogDrvALUAAccessState, value(1), 0);
    ROW(decod_getStringRAIDLevel, value(1), 0);
    ROW(decod_getNumberRAIDLevel, value(1), 0);
    ROW(decod_getRAIDLevel, code(), "5", h.out<uint16_t>(64));
    ROW(decod_getStringPartnerRAIDLevel, value(1), 0);
    ROW(decod_isHybridRAIDLevel, value(), 0);
    ROW(decod_getStringLogDrvWritePolicy, value(1), 0);
    ROW(decod_getStringLogDrvCurrentWritePolicy, value(1), 0);
    ROW(decod_getStringLogDrvReadPolicy, value(1), 0);
    ROW(decod_getStringLogDrvCachePolicy, value(1), 0);
    // A null word gives the code for a wrong write policy, and the row below gives the one for a
    // wrong read policy. A null output gives the default code in both.
    ROW(decod_getLogDrvWritePolicy, code().at(1, DECOD_ERR_INVALID_WRITE_POLICY), "WriteBack", h.out<uint32_t>(16));
    ROW(decod_getLogDrvReadPolicy, code().at(1, DECOD_ERR_INVALID_READ_POLICY), "NoCache", h.out<uint32_t>(16));
    ROW(decod_isSupportedStripeSize, value(), caps(h), 0);
    // Goes from a sector size, 512, to its code; the next row goes back from a code, 0, to a size.
    // In both the input is a number and the output is the single pointer.
    ROW(decod_getLogDrvSectorSizeCode, code(), 512, h.out<uint8_t>());
    ROW(decod_getLogDrvSectorSize, code(), 0, h.out<uint32_t>(16));
    ROW(decod_getRAID6ParityPace, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    ROW(decod_getRAID6CodecScheme, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    // The compared block is at position 4, after three numbers, and is the single pointer. The
    // block has no type here because the export takes it as a plain `void` pointer.
    ROW(decod_isSameFwVersion, value(), 0, 0, 0, h.block<void>());
    ROW(decod_isHostInterface, value(), h.block<uint32_t>(), 0);
    ROW(decod_isDriveInterface, value(), h.block<void>(), 0);
    ROW(decod_isRAIDLevel, value(), caps(h), 0);

    // ---- misc
    ROW(decod_getBufferCountStats, code(), h.response(generic_buffer()), h.length(), 1, h.out<uint32_t>(16));
    ROW(decod_locateBufferStatistics, code(), h.response(generic_buffer()), h.length(), 0, 1, h.out<const StatsRecord*>());
    // The performance rows get a buffer from their own builder, while the statistics rows above
    // use the one of zero bytes. Count and search are given the same arguments to the builder, so
    // both see the same records. The 1 near the end is the same number in the two calls.
    ROW(decod_getBufferCountPerfStats, code(), h.response(vzt::perf_buffer(2, 1, 1)), h.length(), 1, h.out<uint32_t>(16));
    ROW(decod_locateBufferPerfStats, code(), h.response(vzt::perf_buffer(2, 1, 1)), h.length(), 0, 1, h.out<const PerfStatsRecord*>());
    // The number to print comes first, so the text is at position 2, unlike the text rows above. A
    // null text gives the 22 of a bounded copy.
    ROW(decod_getStringStatsNumber, copied(), 0, h.text(), Harness::kTextSize);
    ROW(decod_getStringFlashImageType, value(1), 0);
    ROW(decod_getStatusFlashImageType, code(), h.block<FlashImageHeader>());
    ROW(decod_LedIDToStr, code(), h.text(), Harness::kTextSize, 0);
    ROW(decod_LedStatusToStr, code(), h.text(), Harness::kTextSize, 0);
    ROW(decod_LedDescrToStr, code(), h.text(), Harness::kTextSize, 0, 0);
    ROW(decod_getStringLCDMode, value(1), 0);
    // The output is at position 2, before the two numbers, where other searches put it last. A
    // null response gives DECOD_ERR_BUFFER_LENGTH, a null output the code in front.
    ROW(decod_locateBufferAssnPrecise, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), h.out<const AssnEntry*>(), 0, 0);
    ROW(decod_getStringAssnType, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringAssnHealth, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringLogdrvAssnState, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringLogdrvStorageServiceStatus, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringPowerSavingTime, code(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringNarrowPortType, value(1), 0);

    // ---- network
    ROW(decod_getISCSINumOfPorts, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    // The count rows of this section, from the one above to the CHAP count, share a single form: a
    // response without its length, and a count at position 2. A null response gives
    // DECOD_ERR_BUFFER_LENGTH and a null output the code in front. A new count export of this kind
    // can copy the row.
    ROW(decod_getISCSINumOfTcpIpPorts, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    ROW(decod_getISCSINumOfTcpIpSettings, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    ROW(decod_getISCSINumOfPortSettings, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    ROW(decod_getISCSINumOfSLPPort, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    ROW(decod_getISCSINumOfISNSPort, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    ROW(decod_getISCSINumOfSessions, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    ROW(decod_getNodeInfoNumOfNode, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    ROW(decod_getNumOfmutNode, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    ROW(decod_getNumOfPortal, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    ROW(decod_getNumOfLMMEntry, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    ROW(decod_getLinkAggrNumOfRecords, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    ROW(decod_getVLANNumOfRecords, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    ROW(decod_getChapNumOfRecords, code().at(1, DECOD_ERR_BUFFER_LENGTH).may_write(2), h.response(generic_buffer()), h.out<uint32_t>(16));
    // The searches pass the response, an index and the address of a record pointer, again without
    // a length. Most of them give DECOD_ERR_BUFFER_LENGTH for a null response, but not all, so
    // look at each row before copying one.
    ROW(decod_locateISCSIPortData, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ISCSITcpIpPortData*>());
    ROW(decod_locateISCSITcpIpData, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ISCSITcpIpPortData*>());
    ROW(decod_locateISCSITcpIpSettings, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ISCSITcpIpPortData*>());
    ROW(decod_locateISCSIPortSetting, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ISCSIPortSetting*>());
    ROW(decod_locateISCSISLPData, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ISCSISLPData*>());
    // An exception among the searches: a null response gives DECOD_ERR_NOT_FOUND. The node data
    // search a few rows down does the same.
    ROW(decod_locateISCSIISNSData, code().at(1, DECOD_ERR_NOT_FOUND), h.response(generic_buffer()), 0, h.out<const ISCSIISNSData*>());
    ROW(decod_locateISCSISessionData, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ISCSISessionData*>());
    ROW(decod_locateMutNodeRecord, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ISCSIMutualNode*>());
    ROW(decod_locateISCSINodeInfoSetting, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ISCSINodeSetting*>());
    ROW(decod_locatePortalRecord, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ISCSIPortal*>());
    ROW(decod_locateNodeInfoData, code().at(1, DECOD_ERR_NOT_FOUND), h.response(generic_buffer()), 0, h.out<const ISCSINodeInfo*>());
    // Has a code of its own for a null response, DECOD_ERR_INITIATOR_NOT_FOUND, and the LMM search
    // below has DECOD_ERR_LMM_NOT_FOUND.
    ROW(decod_locateBufferInitiator, code().at(1, DECOD_ERR_INITIATOR_NOT_FOUND), h.response(generic_buffer()), 0, h.out<const ISCSIInitiator*>());
    ROW(decod_locateBufferLMMEntry, code().at(1, DECOD_ERR_LMM_NOT_FOUND), h.response(generic_buffer()), 0, h.out<const LMMEntry*>());
    ROW(decod_locateLinkAggrRecord, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const LinkAggrRecord*>());
    ROW(decod_locateVLANRecord, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const VLANRecord*>());
    ROW(decod_locateChapRecord, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ChapRecord*>());
    ROW(decod_locateISCSIPortStats, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ISCSIStats*>());
    ROW(decod_locateISCSISessStats, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ISCSIStats*>());
    ROW(decod_locateISCSIPortSBStats, code().at(1, DECOD_ERR_BUFFER_LENGTH), h.response(generic_buffer()), 0, h.out<const ISCSIPortSBStats*>());
    // The flag tests that start here take the flag word by value. With 0 passed in, no bit is set.
    ROW(decod_isiSCSINodeEnabled, value(), 0);
    ROW(decod_isiSCSINodeImmediateDataEnabled, value(), 0);
    ROW(decod_isiSCSIPortMarkerEnabled, value(), 0);
    ROW(decod_isVlanSupported, value(), 0);
    ROW(decod_isiSCSINodeInitialR2TEnabled, value(), 0);
    ROW(decod_isLinkAggrSupported, value(), 0);
    ROW(decod_isiSCSIDeviceAccessControlEnabled, value(), 0);
    ROW(decod_isiSCSINodeHeaderDigestEnabled, value(), 0);
    ROW(decod_isiSCSINodeDataDigestEnabled, value(), 0);
    ROW(decod_isiSCSINodeUniChapAuthEnabled, value(), 0);
    ROW(decod_isiSCSINodeAccessControlEnabled, value(), 0);
    ROW(decod_isiSCSINodeDataPDUInorderEnabled, value(), 0);
    ROW(decod_isiSCSINodeDataSeqInorderEnabled, value(), 0);
    ROW(decod_isiSCSINodeBiChapAuthEnabled, value(), 0);
    ROW(decod_isiSCSINodeNOPActiveEnabled, value(), 0);
    ROW(decod_isISNSEnabled, value(), 0);
    ROW(decod_isSLPUseDA, value(), 0);
    ROW(decod_isISNSAutoIP, value(), 0);
    ROW(decod_isSLPSAEnabled, value(), 0);
    ROW(decod_isISNSEsiEnabled, value(), 0);
    ROW(decod_isSLPAutoDAIP, value(), 0);
    ROW(decod_getStringISCSINodeStatus, value(1), 0);
    ROW(decod_getStringISCSIPortDigestMethod, value(1), 0);
    ROW(decod_getStringISCSISessionState, value(1), 0);
    ROW(decod_getStringISCSISessionDeviceType, value(1), 0);
    ROW(decod_getStringChapFlagType, value(1), 0);
    ROW(decod_getStringISCSISessionISID, count().may_write(1), h.text(), Harness::kTextSize, h.block<uint8_t>());
    ROW(decod_getChapFlagType, code().at(1, DECOD_ERR_INVALID_KEYWORD), "Peer", h.out<uint32_t>(16));
    // Unlike the other searches of this section, this one passes the length with the response.
    // Three numbers follow, which puts the output at position 6.
    ROW(decod_locateNetworkSettings, code(), h.response(generic_buffer()), h.length(), 0, 0, 0, h.out<const NetworkSettingsEntry*>());
    ROW(decod_getStringPortLinkStatus, value(1), 0);

    // ---- phydrv
    ROW(decod_getBufferCountPhyDrvInfo, code(), h.response(generic_buffer()), h.length(), h.out<uint32_t>(16));
    ROW(decod_locateBufferPhyDrvInfo, code(), h.response(generic_buffer()), h.length(), 0, 0, h.out<const PhyDrvInfo*>());
    ROW(decod_locateBufferPhyDrvInfoPrecise, code(), h.response(generic_buffer()), h.length(), 0, 0, h.out<const PhyDrvInfo*>());
    ROW(decod_locatePDPage0Settings, code(), h.response(generic_buffer()), h.length(), 0, h.out<const PhyDrvSettingsPage*>());
    ROW(decod_locatePDPage1Settings, code(), h.response(generic_buffer()), h.length(), 0, h.out<const PhyDrvSettingsPage*>());
    ROW(decod_locatePDPage3Settings, code(), h.response(generic_buffer()), h.length(), 0, h.out<const PhyDrvSettingsPage*>());
    ROW(decod_locateBufferPhyDrvSettingsPrecise, code(), h.response(generic_buffer()), h.length(), 0, 0, h.out<const PhyDrvSettingsPage*>());
    // Follows the logical drive row of the same form: the status by value, then outputs at
    // positions 2 and 3.
    ROW(decod_getPhyDrvOpStatus, none().may_write(2).may_write(3), 0, h.out<uint16_t>(64), h.out<uint32_t>(16));
    ROW(decod_getStringPhyDrvOpStatus, copied(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringPhyDrvOpStatusEx, none(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringPartnerPhyDrvOpStatus, copied(), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringPhyDrvConfigStatus, copied(), h.text(), Harness::kTextSize, h.block<PhyDrvInfo>());
    ROW(decod_setPDConfigFlags, code(), "unconfig", h.out<uint32_t>(16));
    ROW(decod_isPhyDrvUnconfigured, value(), 0);
    ROW(decod_isPhyDrvAccessible, value(), 0);
    ROW(decod_isNASLD, value(), 0);
    ROW(decod_checkPhyDrvForConfig, code(), 0);
    ROW(decod_getStringPdVisibleToController, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringSpindownType, code().at(1, DECOD_OK), h.text(), Harness::kTextSize, 0);
    ROW(decod_getPDSpeed, code().at(1, DECOD_ERR_INVALID_KEYWORD), "auto", h.out<uint8_t>(64));
    ROW(decod_getPDTransferMode, code().at(1, DECOD_ERR_INVALID_KEYWORD), "UDMA1", h.out<uint8_t>(64));
    ROW(decod_getStringPDDMAMode, value(1), 0, 0);
    ROW(decod_getStringPDUltraDMAMode, value(1), 0);
    ROW(decod_getStringPDMultiDMAMode, value(1), 0);
    ROW(decod_getStringPDCmdQueuingSupport, value(1), 0);
    ROW(decod_isPDCmdQueuingSupported, value(), 0);
    ROW(decod_getStringPhyDrvLocation, count(), h.text(), Harness::kTextSize, 0, 0);
    ROW(decod_getStringPhyDrvType, value(1), 0);
    ROW(decod_getStringPhyDrvTypeEx_ts, none(), h.text(), Harness::kTextSize, 0, 0);
    ROW(decod_getStringPhyDrvProtocolVersion, count(), h.text(), Harness::kTextSize, 4, 0);
    // Two records go in together: the drive's information, built with interface 4, and its SAS
    // record, built from 0 and 9. A null text at position 1 gives -1; a null record at position 3
    // or 4 gives 7. The text is marked `may_write`.
    ROW(decod_getStringPhyDrvInterface, count(7).at(1, -1).may_write(1), h.text(), Harness::kTextSize, h.as<PhyDrvInfo>(vzt::pd_info_record({.interface = 4}).bytes()), h.as<PhyDrvInfo>(vzt::pd_sas_record(0, 9).bytes()));
    ROW(decod_getStringPhyDrvSpeed, count(), h.text(), Harness::kTextSize, 0);
    // The second argument is text although it is a single digit. It is a pointer like the text
    // area in front of it, and no size is passed.
    ROW(decod_getStringPhyDrvModel, none().may_write(1), h.text(), "1");

    // ---- ports
    ROW(decod_getStringFCPortWWN, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    // The port rows state DECOD_ERR_FAILURE for a null text, where several text rows in the other
    // sections expect DECOD_OK or 22. The prefix varies between `decod_` and `decode_`; it belongs
    // to the exported name and has to be kept exactly, since the macro uses it as both symbol and
    // text.
    ROW(decode_getStringFCPortState, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringFCCurrentSpeed, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringFCLinkConfigSpeed, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringFCLinkType, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringFCTopologyConfiged, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringFCWareVersion, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 4);
    ROW(decode_getStringFCTransceiver, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringFCConnector, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    // Besides the text this row has a second pointer, the source bytes at position 3, and both
    // give the same code when null.
    ROW(decod_getStringFCTransceiverCode, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, h.block<uint8_t>());
    ROW(decod_getStringFCSerialEncoding, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringFCVendorOUI, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, h.block<uint8_t>());
    ROW(decod_getStringFCVendorRevision, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, h.block<uint8_t>());
    ROW(decod_getStringFCu64, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringFCLoggedInDevicePortId, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decod_getStringFCSupportedSpeed, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringFCTSupportedCOS, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, h.block<uint16_t>());
    ROW(decode_getStringFCPortType, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0, 0);
    ROW(decod_getSASTopologyConnectionStatus, value(1), 0);
    // The number 1 comes before the topology, so the pointers are at positions 2 and 3. A null
    // topology or a null output gives DECOD_OK. The topology is built with a real enclosure,
    // unlike the connection row below, which takes a plain block.
    ROW(decod_getSASTopologyEnclInfo, code(DECOD_OK), 1, h.as<SasTopology>(one_enclosure()), h.out<SasEnclosureInfo>());
    // The topology is the last argument, at position 6, behind the two outputs at 4 and 5. One
    // code covers all three, so the order matters here only for the call itself.
    ROW(decod_getSASTopologyConnectionInfo, code(), 0, 0, 0, h.out<SasConnectionEntry>(64), h.out<uint8_t>(64), h.block<SasTopology>());
    ROW(decod_getSASDiagAttachedType, value(1), 0);
    ROW(decod_getSASDiagPhyLinkRate, value(1), 0);
    ROW(decod_getSASDiagInitiator, value(1), 0);
    ROW(decod_getSASDiagAttachedTgt, value(1), 0);
    ROW(decod_getSASDiagRouting, value(1), 0);
    // From here to the end the rows return to the form of the Fibre Channel ones: a text, its size
    // and one number, with DECOD_ERR_FAILURE for a null text.
    ROW(decode_getStringSASPortLinkStatus, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringSASPortType, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringSASPortLinkSpeed, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringSCSIPortMaxRate, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringSCSITermStatus, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringSCSITargetRunningMode, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringSCSITargetBusWidth, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);
    ROW(decode_getStringSCSIPortSetTermCtl, code(DECOD_ERR_FAILURE), h.text(), Harness::kTextSize, 0);

}

}  // namespace vzg
