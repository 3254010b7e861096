' A QPSK link with root-raised-cosine pulses: waveform, spectrum, eye and
' constellation. It sends 512 symbols at 8 samples each. Both filters are
' products of spectra, so the block is one period of an endless signal
' and nothing is delayed.
'
Variables
  var
  7
    mean square error
      str
      power
    type
      str
      double
    initial number
      num
      0
    initial text
      str

    symbols measured
      str
      count
    type
      str
      long
    initial number
      num
      0
Design the pulse
  frnq
  4
    file to write
      str
      rrc
    bins
      num
      4096
    samples per symbol
      num
      8
    roll-off
      num
      0.35
Read its spectrum
  load
  4
    output
      out
      pulse
    file
      str
      rrc.prm
    length
      num
      4096
    from the start
      num
      1
'
' Transmitter.
'
Random bits
  prbs
  5
    output
      out

    length
      num
      1024
    insert an extra zero
      num
      0
    start
      num
      1
    register file
      str
      prbs23
Two bits make a symbol
  grp
  4
    output
      out

    input
      in

    bits per symbol
      num
      2
    reset
      num
      1
Symbols to points
  map
  4
    output
      out
      sent
    input
      in

    load
      num
      1
    constellation file
      str
      qpsk
One impulse per symbol
  tmbs
  4
    output
      out

    input
      in

    samples per symbol
      num
      8
    zeros in between
      num
      1
To frequency
  fft
  3
    output
      out

    input
      in

    forward
      num
      1
Shape the pulses
  mult
  3
    output
      out

    signal
      in

    filter
      in
      pulse
To time
  fft
  3
    output
      out
      waveform
    input
      in

    inverse
      num
      -1
'
' Channel. A symbol has the energy 2, so sigma = 0.1 makes
' Es/N0 = 2 / (2 sigma^2) = 20 dB.
'
Noise
  awgn
  8
    output
      out

    length
      num
      4096
    start from the seed
      num
      1
    not used
      num
      0
    sigma
      num
      0.1
    bypass
      num
      0
    not used
      num
      0
    seed
      num
      1
Add it to the signal
  add
  3
    output
      out

    noise
      in

    signal
      in
      waveform
'
' Receiver.
'
To frequency
  fft
  3
    output
      out
      spectrum
    input
      in

    forward
      num
      1
Matched filter
  mult
  3
    output
      out

    signal
      in

    filter
      in
      pulse
To time
  fft
  3
    output
      out
      filtered
    input
      in

    inverse
      num
      -1
One sample per symbol
  decm
  6
    output
      out
      received
    input
      in

    1 if there is output
      cout
      count
    first sample kept
      num
      1
    factor
      num
      8
    start
      num
      1
'
' The two filters together leave no intersymbol interference: the error
' is noise alone, 2 sigma^2.
'
Negate
  gain
  3
    output
      out

    input
      in

    gain
      num
      -1
Error of each symbol
  add
  3
    output
      out

    minus received
      in

    sent
      in
      sent
Its mean square
  powr
  6
    input
      in

    1 for the mean
      num
      1
    root
      num
      0
    result
      cout
      power
    samples
      cout
      count
    reset
      num
      1
Report it
  msg
  6
    3 for a new file
      num
      3
    file
      str
      qpsk
    text
      str
      Mean square
    text
      str
      error:
    value
      num
      power
    text
      str
      (theory .02)
'
' One plot in each quadrant. Time is in symbols and frequency in symbol
' rates.
'
Title
  titl
  2
    text
      str
      Transmitted
    text
      str
      waveform, I
Waveform
  pltd
  11
    input
      in
      waveform
    format
      str
      real
    samples per symbol
      num
      8
    time of the first sample
      num
      0
    scale
      str
      fixed
    time from
      num
      0
    time to
      num
      40
    value from
      num
      -1
    value to
      num
      1
    window
      num
      1
    grid
      str
      grid
Title
  titl
  2
    text
      str
      Received
    text
      str
      spectrum, dB
Spectrum
  plfd
  13
    input
      in
      spectrum
    format
      str
      dbspec
    bins per symbol rate
      num
      512
    frequency of bin 0
      num
      0
    0 for a centred axis
      num
      0
    scale
      str
      fixed
    frequency from
      num
      -2
    frequency to
      num
      2
    dB from
      num
      0
    dB to
      num
      50
    smoothing, bins to each side
      num
      12
    window
      num
      2
    grid
      str
      grid
Title
  titl
  3
    text
      str
      Eye after
    text
      str
      the matched
    text
      str
      filter, I
Keep 100 symbols for the eye
  lets
  5
    output
      out

    input
      in
      filtered
    operation
      str
      chop
    samples dropped in front
      num
      0
    samples dropped behind
      num
      3296
Eye
  pley
  4
    input
      in

    format
      str
      real
    window
      num
      3
    samples per symbol
      num
      8
Title
  titl
  3
    text
      str
      Symbols at
    text
      str
      Es/N0 =
    text
      str
      20 dB
Constellation
  pliq
  9
    input
      in
      received
    scale
      str
      fixed
    I from
      num
      -5
    I to
      num
      5
    Q from
      num
      -2
    Q to
      num
      2
    window
      num
      4
    style
      str
      points
    grid
      str
      grid
