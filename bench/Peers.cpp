#include "Peers.h"

// A benchmark added without a row here fails the output check of `make
// bench`: give it its peer, or a row of its own when it has none.
const BenchPeer kBenchPeers[] = {
    // art_bank_bench.cpp: the art bank rebuild of 4,034 instances (also under
    // 16 ms) against a std::vector and std::unordered_map copy under a
    // std::shared_mutex.
    {"BM_ArtBankRebuild_Orvanta", "BM_ArtBankRebuild_Std", nullptr, 6.0},
    // attic_bench.cpp: the whole attic build with its save, and its reopening.
    {"BM_AtticBuildSave", "BM_AtticSqliteInsert", nullptr, 2.0},
    {"BM_AtticReopenRead", "BM_AtticSqliteReopenSelect", nullptr, 1.5},
    // brains_bench.cpp: the broadcast against std::barrier, then CPU seconds
    // per wall second against one core; a runtime with nothing to do stays
    // under 5 % of one core.
    {"BM_PhaseBroadcast", "BM_Barrier4", nullptr, 0},
    {"BM_PhaseBroadcast", "BM_Barrier4_PlacedLikeTheBrains", nullptr, 0},
    {"BM_CpuWhilePaused", "one_core", "cpu_share", 0},
    {"BM_CpuWhileNothingDue", "one_core", "cpu_share", 0},
    {"BM_CpuWhileNothingToDo_ZeroPeriod", "one_core", "cpu_share", 0.05},
    {"BM_CpuWhileNothingToDo_NaNPeriod", "one_core", "cpu_share", 0.05},
    // idle_window_bench.cpp: the worker threads while a made app idles
    // beside the window, under 5 % of one core.
    {"BM_CpuWhileMadeAppIdlesBesideTheWindow", "one_core", "cpu_share", 0.05},
    // collection_index_bench.cpp, collection_ops_bench.cpp
    {"BM_IndexInsert_Orvanta", "BM_IndexInsert_Multimap", nullptr, 0},
    {"BM_IndexFind_Orvanta", "BM_IndexFind_Multimap", nullptr, 0},
    {"BM_IndexRemove_Orvanta", "BM_IndexRemove_Multimap", nullptr, 0},
    {"BM_IndexWalk_Orvanta", "BM_IndexWalk_Multimap", nullptr, 0},
    {"BM_CollectionAdd_Orvanta", "BM_CollectionAdd_Multimap", nullptr, 0},
    {"BM_CollectionSearch_Orvanta", "BM_CollectionSearch_Multimap", nullptr, 0},
    {"BM_CollectionRemove_Orvanta", "BM_CollectionRemove_Multimap", nullptr, 0},
    // calculator_bench.cpp: the digit key's two typed reads and x-only write
    {"BM_DigitKey_Orvanta", "BM_DigitKey_UnorderedMap", nullptr, 20.0},
    // handlers_bench.cpp: open by identifier, fetch, three bytes, close
    {"BM_SoundRequest_Orvanta", "BM_SoundRequest_SharedMutex", nullptr, 2.5},
    // placement_bench.cpp: operand list, is-a, the container state shared, a stub service
    {"BM_Placement_Orvanta", "BM_Placement_SharedMutex", nullptr, 3.0},
    // container_drag_bench.cpp: a drag step and a size move per frame through
    // the dispatch; four brains on one container state are printed.
    {"BM_DragFrame_Orvanta/threads:1", "BM_DragFrame_Std/threads:1", nullptr, 5.0},
    {"BM_DragFrame_Orvanta/threads:4", "BM_DragFrame_Std/threads:4", nullptr, 0},
    // element_drives_bench.cpp: an input-axis drive, guarded, against one find and one store
    {"BM_AxisDrive_Orvanta", "BM_AxisDrive_Map", nullptr, 20.0},
    {"BM_SceneWalk_Orvanta", "BM_SceneWalk_Vector", nullptr, 5},
    {"BM_CameraRotate_Orvanta", "BM_CameraRotate_Glm", nullptr, 0},
    // index_rebuild_bench.cpp: each entry under the box's exclusive gate
    {"BM_IndexRebuild_Orvanta", "BM_IndexRebuild_Multiset", nullptr, 3.0},
    // compact_bench.cpp, dumps_bench.cpp
    {"BM_CompactCompareBytes", "BM_Strcmp", nullptr, 0},
    {"BM_CompactCompareCollate", "BM_Strcoll", nullptr, 0},
    {"BM_ExecutionLine", "BM_PlainLogLine", nullptr, 0},
    // file_lists_bench.cpp, file_request_bench.cpp
    {"BM_FileListCode", "BM_RecursiveDirectoryIterator", nullptr, 0},
    {"BM_RequestAppend", "BM_FwriteAppend", nullptr, 0},
    {"BM_RequestReadRising", "BM_PreadRising", nullptr, 0},
    // frame_bench.cpp, startup_bench.cpp: bare Vulkan and SDL3 in the same run.
    {"BM_FrameRecordSubmit4x4", "bare_vulkan_recording", "ratio", 0},
    {"BM_FrameWhole4x4", "bare_vulkan_loop", "ratio", 0},
    {"BM_FrameWhole4x4", "bare_vulkan_loop", "cpu_ratio", 0},
    {"BM_StartToFirstFrame", "bare_sdl3_vulkan_window", "ratio", 2.0},
    // layout_walk_bench.cpp: walk, extents and crop of 1,000 instances.
    {"BM_LayoutWalk_Orvanta", "BM_LayoutWalk_PlainStructs", nullptr, 2.5},
    // layout_bench.cpp: one save, its two syncs included (see there).
    {"BM_LayoutSave", nullptr, nullptr, 0},
    {"BM_LayoutLoad", nullptr, nullptr, 0},
    // log_bench.cpp: the ring writer costs at most a tenth more.
    {"BM_BoundedFormat", nullptr, nullptr, 0},
    {"BM_LogFileRecord", nullptr, nullptr, 0},
    {"BM_LogLineToFile/1", "BM_LogLineToFile/0", nullptr, 1.1},
    // make_bench.cpp: a make of a sample on warm stores, its wall time against
    // 1 s and its peak resident memory against 40 MiB.
    {"BM_MakeGuessingGame", "one_second", "wall_ratio", 1.0},
    {"BM_MakeGuessingGame", "rss_40_mib", "rss_ratio", 1.0},
    // log_page_bench.cpp, math_bench.cpp
    {"BM_LogPageDrain", "BM_LogPageFprintf", nullptr, 0},
    {"BM_MatrixProduct_Orvanta", "BM_MatrixProduct_Glm", nullptr, 0},
    {"BM_QuatToMatrix_Orvanta", "BM_QuatToMatrix_Glm", nullptr, 0},
    // parser_bench.cpp: the parse at most 5x the PCRE2 pipeline.
    {"BM_Parse_Orvanta", "BM_Parse_Pcre2", nullptr, 5.0},
    {"BM_Parse_OrvantaLogged", "BM_Parse_Pcre2", nullptr, 0},
    // The pattern matcher against glibc's BRE regexec (compiled once), per case.
    {"BM_Match_Orvanta", "BM_Match_Regexec", nullptr, 2.0},
    // A 512 KiB literal searched anywhere in the same 512 KiB.
    {"BM_MatchLong_Orvanta", "BM_MatchLong_Regexec", nullptr, 10.0},
    // pixel_bench.cpp: memcpy of the output size is the floor.
    {"Ours", "Sdl", nullptr, 0},
    {"Memcpy", nullptr, nullptr, 0},
    {"PackOurs", "PackStb", nullptr, 0},
    // replicas_bench.cpp, resolve_bench.cpp
    {"BM_ReplicaClaimRelease_Orvanta", "BM_ReplicaClaimRelease_Buddy", nullptr, 0},
    {"BM_ReplicaKeptTile_Orvanta", "BM_ReplicaKeptTile_UnorderedMap", nullptr, 0},
    {"BM_ReplicaLookupKeptTile_Orvanta", "BM_ReplicaKeptTile_UnorderedMap", nullptr, 0},
    // work_state_bench.cpp: the reservation at most 10x the map under a shared mutex.
    {"BM_WorkStateReserve_Orvanta", "BM_WorkStateReserve_Map", nullptr, 10},
    {"BM_ResolveItem", "BM_UnorderedMapFind", nullptr, 0},
    {"BM_ResolveItemInline", "BM_UnorderedMapFind", nullptr, 0},
    {"BM_ResolveFieldDescriptor", "BM_UnorderedMapFindFieldDescriptor", nullptr, 0},
    {"BM_ResolveFieldDescriptorInline", "BM_UnorderedMapFindFieldDescriptor", nullptr, 0},
    // runtime_bench.cpp
    {"BM_GateExclusive", "BM_RwlockWrite", nullptr, 0},
    {"BM_GateShared", "BM_RwlockRead", nullptr, 0},
    {"BM_GateMixed", "BM_RwlockMixed", nullptr, 0},
    {"BM_Dispatch", "BM_FunctionPointerArray", nullptr, 0},
    {"BM_PushDropTypedValue", "BM_CallocFree", nullptr, 0},
    // screenshot_bench.cpp: a 960 x 540 screenshot from request to synced
    // file against libpng's in-memory write and the same write, fsync, rename.
    {"BM_Screenshot_Orvanta", "BM_Screenshot_Libpng", nullptr, 1.5},
    // screen_frame_bench.cpp: one frame of a screen (context, 512 commands
    // through the emitters, flip, emission, emptying) against a std::vector
    // under a std::mutex read back under a std::shared_mutex.
    {"BM_ScreenFrame_Orvanta", "BM_ScreenFrame_VectorMutex", nullptr, 10.0},
    // composed_frame_bench.cpp: one frame of a screen of 64 boxes and 64 text
    // elements, dispatch to emission, against the same elements laid out over
    // plain structs (records copied under a std::shared_mutex, commands
    // appended to a std::vector under a std::mutex).
    {"BM_ComposedFrame_Orvanta", "BM_ComposedFrame_PlainStructs", nullptr, 5.0},
    // store_bench.cpp, store_files_bench.cpp: the raw write and fsync is the floor.
    {"BM_Crc32", "BM_Crc32_Zlib", nullptr, 0},
    {"BM_PoolChurn", "BM_PoolChurn_Malloc", nullptr, 0},
    {"BM_Pool256", "BM_Pool256_Malloc", nullptr, 0},
    {"BM_HashMap", "BM_HashMap_Unordered", nullptr, 0},
    {"BM_StoreFiles_SaveAll", "BM_StoreFiles_SqliteInsert", nullptr, 0},
    // model_banks_bench.cpp: step 7 of the study build against SQLite in
    // memory inserting the same items and names in one transaction
    {"BM_ModelBankStep_Orvanta", "BM_ModelBankStep_SqliteInsert", nullptr, 2.0},
    {"BM_StoreFiles_OpenAndRead", "BM_StoreFiles_SqliteReopenSelect", nullptr, 0},
    {"BM_StoreFiles_RawWriteFsync", nullptr, nullptr, 0},
    {"BM_StudyBuild_BuildAndSave", "BM_StudyBuild_SqliteInsert", nullptr, 3},
    {"BM_StudyBuild_OpenAndRead", "BM_StudyBuild_SqliteReopenSelect", nullptr, 1.5},
    // study_content_bench.cpp: the six content builders inside a build.
    {"BM_StudyContent_Builders", "BM_StudyContent_Sqlite", nullptr, 2},
    // typed_text_bench.cpp, unicode_bench.cpp, values_bench.cpp, work_queue_bench.cpp
    {"BM_TypedNumberText", "BM_SnprintfNumber", nullptr, 0},
    {"BM_Utf8Validate", "BM_IconvValidateUtf8ToUtf8", nullptr, 0},
    {"BM_Utf8ToUtf16", "BM_IconvUtf8ToUtf16", nullptr, 0},
    {"BM_ValueGet", "BM_ValueMapFind", nullptr, 0},
    {"BM_ValueSet", "BM_ValueMapStore", nullptr, 0},
    {"BM_TextMatch", "BM_TextMatchVector", nullptr, 0},
    {"BM_ScheduledAddTake_Orvanta", "BM_ScheduledAddTake_MutexMultimap", nullptr, 0},
};

const u32 kBenchPeerCount = sizeof kBenchPeers / sizeof kBenchPeers[0];
