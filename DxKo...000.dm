[Hri]
TiNo_00:0 # Pick Window
TiNo_01:0 # Window Clone or Remove
TiNo_02:0 # Pick Layout: Windows
TiNo_03:0 # Pick Layout: Chips
TiNo_04:0 # Scene Clone or Remove
TiNo_05:0 # Shape Clone or Remove
TiNo_06:0 # Pattern Clone or Remove
TiNo_07:0 # Material Clone or Remove
TiNo_08:4 # Pick Hilite Program
TiNo_09:0 # Pick Wait Program
TiNo_10:0 # Pick Err Program
TiNo_11:0 # Pick Marker Program
TiNo_12:1 # Universal Remote
TiNo_13:0 # Universal Time
TiNo_14:0 # Mode
TiNo_15:0 # Which LAYOUT
TiNo_16:0 # Which WIN
TiNo_17:0 # Which PANE
TiNo_18:0 # Which SCENE
TiNo_19:0 # Which THING
TiNo_20:0 # VERSION_Lo
TiNo_21:0 # VERSION_Hi
[BuKu_00]
TiNo_00:3 # Grid Column Width
TiNo_01:3 # Grid Row Height
TiNo_02:0 # Pick Size
TiNo_03:65535 # Pick Chip
TiNo_04:0 # Coord Left
TiNo_05:0 # Coord Bottom
TiNo_06:960 # Pixels Width
TiNo_07:540 # Pixels Height
TiNo_08:0 # Select Grid Column
TiNo_09:0 # Select Grid Row
TiNo_10:0 # Display Refresh 16X msec
TiNo_11:0 # Visual Refresh 16X msec
[BuKu_01]
TiNo_00:0 # Grid Column Width
TiNo_01:0 # Grid Row Height
TiNo_02:0 # Pick Size
TiNo_03:0 # Pick Chip
TiNo_04:0 # Coord Left
TiNo_05:0 # Coord Bottom
TiNo_06:0 # Pixels Width
TiNo_07:0 # Pixels Height
TiNo_08:0 # Select Grid Column
TiNo_09:0 # Select Grid Row
TiNo_10:0 # Display Refresh 16X msec
TiNo_11:0 # Visual Refresh 16X msec
[BuKu_02]
TiNo_00:0 # Grid Column Width
TiNo_01:0 # Grid Row Height
TiNo_02:0 # Pick Size
TiNo_03:0 # Pick Chip
TiNo_04:0 # Coord Left
TiNo_05:0 # Coord Bottom
TiNo_06:0 # Pixels Width
TiNo_07:0 # Pixels Height
TiNo_08:0 # Select Grid Column
TiNo_09:0 # Select Grid Row
TiNo_10:0 # Display Refresh 16X msec
TiNo_11:0 # Visual Refresh 16X msec
[BuKu_03]
TiNo_00:0 # Grid Column Width
TiNo_01:0 # Grid Row Height
TiNo_02:0 # Pick Size
TiNo_03:0 # Pick Chip
TiNo_04:0 # Coord Left
TiNo_05:0 # Coord Bottom
TiNo_06:0 # Pixels Width
TiNo_07:0 # Pixels Height
TiNo_08:0 # Select Grid Column
TiNo_09:0 # Select Grid Row
TiNo_10:0 # Display Refresh 16X msec
TiNo_11:0 # Visual Refresh 16X msec
[BuKuMz_00_00]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_01]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_02]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_03]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_04]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_05]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_06]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_07]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_08]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_09]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_10]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_11]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_12]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_13]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_14]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_15]
TiNo_00:4 # Pick Program
TiNo_01:3 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_16]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_17]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_18]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_19]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_20]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_21]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_22]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_23]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_24]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_25]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_26]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_27]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_28]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_29]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_30]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_31]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_32]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_33]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_34]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_35]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_36]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_37]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_38]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_39]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_40]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_41]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_42]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_43]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_44]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_45]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_46]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_47]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_48]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_49]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_50]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_51]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_52]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_53]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_54]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_55]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_56]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_57]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_58]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_59]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_60]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_61]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_62]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_00_63]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_00]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_01]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_02]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_03]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_04]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_05]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_06]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_07]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_08]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_09]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_10]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_11]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_12]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_13]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_14]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_15]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_16]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_17]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_18]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_19]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_20]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_21]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_22]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_23]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_24]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_25]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_26]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_27]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_28]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_29]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_30]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_31]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_32]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_33]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_34]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_35]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_36]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_37]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_38]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_39]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_40]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_41]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_42]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_43]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_44]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_45]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_46]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_47]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_48]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_49]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_50]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_51]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_52]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_53]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_54]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_55]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_56]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_57]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_58]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_59]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_60]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_61]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_62]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_01_63]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_00]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_01]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_02]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_03]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_04]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_05]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_06]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_07]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_08]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_09]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_10]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_11]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_12]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_13]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_14]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_15]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_16]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_17]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_18]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_19]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_20]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_21]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_22]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_23]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_24]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_25]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_26]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_27]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_28]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_29]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_30]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_31]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_32]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_33]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_34]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_35]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_36]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_37]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_38]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_39]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_40]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_41]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_42]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_43]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_44]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_45]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_46]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_47]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_48]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_49]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_50]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_51]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_52]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_53]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_54]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_55]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_56]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_57]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_58]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_59]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_60]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_61]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_62]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_02_63]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_00]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_01]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_02]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_03]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_04]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_05]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_06]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_07]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_08]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_09]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_10]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_11]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_12]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_13]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_14]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_15]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_16]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_17]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_18]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_19]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_20]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_21]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_22]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_23]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_24]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_25]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_26]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_27]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_28]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_29]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_30]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_31]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_32]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_33]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_34]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_35]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_36]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_37]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_38]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_39]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_40]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_41]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_42]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_43]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_44]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_45]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_46]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_47]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_48]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_49]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_50]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_51]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_52]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_53]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_54]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_55]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_56]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_57]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_58]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_59]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_60]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_61]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_62]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[BuKuMz_03_63]
TiNo_00:0 # Pick Program
TiNo_01:0 # Pick Prog-Workload
TiNo_02:0 # Pick Prog-Goalplan
TiNo_03:0 # Pick Prog-Technique
TiNo_04:0 # Pick Palette
TiNo_05:0 # Pick Mic
TiNo_06:0 # Pick Camera
TiNo_07:0 # Pick Image
TiNo_08:0 # Pick Scene
TiNo_09:0 # Pick Observer
TiNo_10:0 # Pick Thing
TiNo_11:0 # Pick Joint
TiNo_12:0 # Pane Refresh 16X msec
[JoDi_00]
TiNo_00:0 # Pick Subject
TiNo_01:0 # Pick Observer
TiNo_02:0 # Pick Target
TiNo_03:0 # Pick Reference
TiNo_04:1 # Thing Count
TiNo_05:1 # Zone Count
[JoDi_01]
TiNo_00:0 # Pick Subject
TiNo_01:0 # Pick Observer
TiNo_02:0 # Pick Target
TiNo_03:0 # Pick Reference
TiNo_04:1 # Thing Count
TiNo_05:1 # Zone Count
[JoDi_02]
TiNo_00:0 # Pick Subject
TiNo_01:0 # Pick Observer
TiNo_02:0 # Pick Target
TiNo_03:0 # Pick Reference
TiNo_04:1 # Thing Count
TiNo_05:1 # Zone Count
[JoDi_03]
TiNo_00:0 # Pick Subject
TiNo_01:0 # Pick Observer
TiNo_02:0 # Pick Target
TiNo_03:0 # Pick Reference
TiNo_04:1 # Thing Count
TiNo_05:1 # Zone Count
[JoDi_04]
TiNo_00:0 # Pick Subject
TiNo_01:0 # Pick Observer
TiNo_02:0 # Pick Target
TiNo_03:0 # Pick Reference
TiNo_04:1 # Thing Count
TiNo_05:1 # Zone Count
[JoDi_05]
TiNo_00:0 # Pick Subject
TiNo_01:0 # Pick Observer
TiNo_02:0 # Pick Target
TiNo_03:0 # Pick Reference
TiNo_04:1 # Thing Count
TiNo_05:1 # Zone Count
[JoDi_06]
TiNo_00:0 # Pick Subject
TiNo_01:0 # Pick Observer
TiNo_02:0 # Pick Target
TiNo_03:0 # Pick Reference
TiNo_04:1 # Thing Count
TiNo_05:1 # Zone Count
[JoDi_07]
TiNo_00:0 # Pick Subject
TiNo_01:0 # Pick Observer
TiNo_02:0 # Pick Target
TiNo_03:0 # Pick Reference
TiNo_04:1 # Thing Count
TiNo_05:1 # Zone Count
[JoDi_08]
TiNo_00:0 # Pick Subject
TiNo_01:0 # Pick Observer
TiNo_02:0 # Pick Target
TiNo_03:0 # Pick Reference
TiNo_04:1 # Thing Count
TiNo_05:1 # Zone Count
[JoDi_09]
TiNo_00:0 # Pick Subject
TiNo_01:0 # Pick Observer
TiNo_02:0 # Pick Target
TiNo_03:0 # Pick Reference
TiNo_04:1 # Thing Count
TiNo_05:1 # Zone Count
[JoDi_10]
TiNo_00:0 # Pick Subject
TiNo_01:0 # Pick Observer
TiNo_02:0 # Pick Target
TiNo_03:0 # Pick Reference
TiNo_04:1 # Thing Count
TiNo_05:1 # Zone Count
[JoDi_11]
TiNo_00:0 # Pick Subject
TiNo_01:0 # Pick Observer
TiNo_02:0 # Pick Target
TiNo_03:0 # Pick Reference
TiNo_04:1 # Thing Count
TiNo_05:1 # Zone Count
[JoDiDz_00_00]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_01]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_02]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_03]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_04]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_05]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_06]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_07]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_08]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_09]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_10]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_11]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_12]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_13]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_14]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_15]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_16]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_17]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_18]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_19]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_20]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_21]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_22]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_23]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_24]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_25]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_26]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_27]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_28]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_29]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_30]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_31]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_32]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_33]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_34]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_35]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_36]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_37]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_38]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_39]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_40]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_41]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_42]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_43]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_44]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_45]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_46]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_47]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_48]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_49]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_50]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_51]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_52]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_53]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_54]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_55]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_56]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_57]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_58]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_59]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_60]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_61]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_62]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_00_63]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_00]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_01]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_02]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_03]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_04]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_05]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_06]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_07]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_08]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_09]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_10]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_11]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_12]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_13]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_14]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_15]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_16]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_17]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_18]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_19]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_20]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_21]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_22]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_23]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_24]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_25]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_26]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_27]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_28]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_29]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_30]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_31]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_32]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_33]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_34]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_35]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_36]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_37]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_38]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_39]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_40]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_41]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_42]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_43]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_44]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_45]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_46]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_47]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_48]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_49]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_50]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_51]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_52]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_53]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_54]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_55]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_56]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_57]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_58]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_59]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_60]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_61]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_62]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_01_63]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_00]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_01]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_02]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_03]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_04]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_05]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_06]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_07]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_08]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_09]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_10]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_11]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_12]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_13]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_14]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_15]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_16]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_17]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_18]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_19]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_20]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_21]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_22]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_23]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_24]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_25]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_26]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_27]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_28]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_29]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_30]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_31]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_32]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_33]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_34]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_35]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_36]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_37]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_38]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_39]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_40]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_41]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_42]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_43]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_44]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_45]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_46]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_47]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_48]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_49]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_50]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_51]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_52]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_53]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_54]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_55]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_56]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_57]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_58]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_59]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_60]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_61]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_62]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_02_63]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_00]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_01]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_02]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_03]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_04]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_05]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_06]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_07]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_08]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_09]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_10]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_11]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_12]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_13]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_14]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_15]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_16]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_17]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_18]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_19]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_20]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_21]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_22]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_23]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_24]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_25]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_26]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_27]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_28]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_29]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_30]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_31]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_32]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_33]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_34]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_35]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_36]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_37]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_38]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_39]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_40]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_41]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_42]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_43]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_44]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_45]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_46]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_47]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_48]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_49]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_50]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_51]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_52]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_53]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_54]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_55]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_56]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_57]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_58]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_59]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_60]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_61]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_62]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_03_63]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_00]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_01]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_02]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_03]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_04]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_05]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_06]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_07]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_08]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_09]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_10]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_11]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_12]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_13]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_14]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_15]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_16]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_17]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_18]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_19]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_20]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_21]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_22]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_23]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_24]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_25]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_26]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_27]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_28]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_29]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_30]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_31]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_32]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_33]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_34]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_35]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_36]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_37]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_38]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_39]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_40]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_41]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_42]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_43]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_44]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_45]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_46]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_47]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_48]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_49]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_50]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_51]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_52]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_53]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_54]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_55]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_56]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_57]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_58]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_59]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_60]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_61]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_62]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_04_63]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_00]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_01]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_02]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_03]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_04]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_05]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_06]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_07]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_08]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_09]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_10]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_11]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_12]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_13]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_14]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_15]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_16]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_17]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_18]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_19]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_20]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_21]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_22]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_23]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_24]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_25]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_26]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_27]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_28]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_29]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_30]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_31]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_32]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_33]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_34]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_35]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_36]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_37]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_38]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_39]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_40]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_41]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_42]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_43]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_44]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_45]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_46]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_47]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_48]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_49]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_50]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_51]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_52]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_53]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_54]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_55]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_56]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_57]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_58]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_59]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_60]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_61]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_62]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_05_63]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_00]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_01]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_02]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_03]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_04]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_05]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_06]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_07]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_08]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_09]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_10]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_11]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_12]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_13]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_14]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_15]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_16]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_17]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_18]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_19]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_20]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_21]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_22]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_23]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_24]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_25]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_26]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_27]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_28]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_29]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_30]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_31]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_32]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_33]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_34]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_35]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_36]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_37]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_38]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_39]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_40]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_41]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_42]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_43]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_44]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_45]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_46]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_47]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_48]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_49]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_50]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_51]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_52]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_53]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_54]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_55]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_56]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_57]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_58]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_59]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_60]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_61]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_62]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_06_63]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_00]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_01]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_02]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_03]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_04]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_05]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_06]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_07]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_08]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_09]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_10]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_11]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_12]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_13]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_14]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_15]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_16]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_17]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_18]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_19]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_20]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_21]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_22]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_23]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_24]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_25]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_26]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_27]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_28]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_29]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_30]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_31]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_32]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_33]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_34]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_35]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_36]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_37]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_38]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_39]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_40]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_41]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_42]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_43]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_44]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_45]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_46]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_47]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_48]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_49]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_50]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_51]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_52]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_53]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_54]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_55]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_56]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_57]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_58]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_59]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_60]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_61]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_62]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_07_63]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_00]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_01]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_02]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_03]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_04]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_05]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_06]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_07]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_08]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_09]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_10]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_11]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_12]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_13]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_14]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_15]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_16]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_17]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_18]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_19]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_20]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_21]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_22]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_23]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_24]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_25]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_26]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_27]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_28]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_29]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_30]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_31]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_32]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_33]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_34]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_35]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_36]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_37]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_38]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_39]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_40]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_41]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_42]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_43]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_44]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_45]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_46]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_47]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_48]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_49]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_50]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_51]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_52]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_53]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_54]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_55]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_56]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_57]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_58]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_59]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_60]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_61]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_62]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_08_63]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_00]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_01]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_02]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_03]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_04]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_05]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_06]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_07]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_08]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_09]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_10]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_11]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_12]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_13]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_14]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_15]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_16]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_17]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_18]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_19]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_20]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_21]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_22]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_23]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_24]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_25]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_26]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_27]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_28]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_29]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_30]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_31]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_32]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_33]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_34]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_35]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_36]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_37]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_38]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_39]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_40]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_41]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_42]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_43]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_44]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_45]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_46]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_47]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_48]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_49]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_50]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_51]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_52]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_53]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_54]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_55]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_56]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_57]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_58]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_59]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_60]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_61]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_62]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_09_63]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_00]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_01]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_02]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_03]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_04]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_05]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_06]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_07]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_08]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_09]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_10]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_11]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_12]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_13]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_14]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_15]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_16]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_17]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_18]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_19]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_20]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_21]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_22]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_23]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_24]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_25]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_26]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_27]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_28]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_29]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_30]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_31]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_32]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_33]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_34]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_35]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_36]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_37]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_38]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_39]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_40]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_41]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_42]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_43]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_44]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_45]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_46]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_47]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_48]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_49]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_50]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_51]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_52]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_53]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_54]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_55]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_56]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_57]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_58]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_59]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_60]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_61]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_62]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_10_63]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_00]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_01]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_02]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_03]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_04]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_05]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_06]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_07]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_08]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_09]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_10]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_11]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_12]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_13]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_14]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_15]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_16]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_17]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_18]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_19]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_20]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_21]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_22]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_23]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_24]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_25]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_26]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_27]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_28]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_29]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_30]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_31]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_32]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_33]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_34]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_35]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_36]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_37]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_38]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_39]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_40]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_41]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_42]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_43]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_44]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_45]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_46]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_47]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_48]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_49]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_50]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_51]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_52]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_53]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_54]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_55]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_56]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_57]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_58]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_59]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_60]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_61]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_62]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
[JoDiDz_11_63]
TiNo_00:0 # Pick Location
TiNo_01:0 # Pick Size
TiNo_02:0 # Pick Shape
TiNo_03:0 # Pick Pattern
TiNo_04:0 # Pick Material
TiNo_05:0 # Pick Sculpt
TiNo_06:0 # Pick ZxStx
TiNo_07:0 # Pick ZxSta
